#include "support/FakeProgressSink.h"

#include "common/GlobalState.h"

FakeProgressSink::FakeProgressSink()
{
    Global().setProgress(this);
}

FakeProgressSink::~FakeProgressSink()
{
    Global().setProgress(nullptr);
}

void FakeProgressSink::begin(const QString &caption, int maximum)
{
    captions.append(caption);
    maximums.append(maximum);
    steps.append(QStringLiteral("begin %1").arg(maximum));
}
