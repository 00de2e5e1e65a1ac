/*
 * Redirects VANTREL_HOME to the temporary folder and resets the global state at both ends of a
 * test.
 */
#include "support/TestHome.h"

#include "common/GlobalState.h"

TestHome::TestHome() : m_previous(qgetenv("VANTREL_HOME"))
{
    qputenv("VANTREL_HOME", m_dir.path().toLocal8Bit());
    Global().reset();
}

TestHome::~TestHome()
{
    Global().reset();
    if (m_previous.isEmpty())
        qunsetenv("VANTREL_HOME");
    else
        qputenv("VANTREL_HOME", m_previous);
}
