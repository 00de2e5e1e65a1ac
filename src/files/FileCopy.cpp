#include "files/FileCopy.h"

#include "engine/TempFile.h"

void FileCopy::writeThenReplace(const QString &target,
                                const std::function<void(const QString &)> &write)
{
    TempFile temp(target, TempFile::Purpose::NewFile, TempFile::Creation::ByWriter);
    write(temp.path());
    temp.replaceTarget();
}
