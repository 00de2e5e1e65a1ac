// The lines of the handheld's files: data lines, their dates, values and
// flags, the upload list's summaries, and the names of data files.
#include "FuzzInput.h"

#include "common/Cp1252.h"
#include "handheld/DeviceFiles.h"
#include "handheld/DeviceUploadList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QStringList lines = Cp1252::decode(FuzzInput::bytes(data, size)).split(u'\n');
    for (const QString &line : lines) {
        DeviceUploadList::ListsFile(line);
        DeviceUploadList::SummaryLine(line);
        const QStringList fields = line.split(u',');
        if (DeviceFiles::isChangedLine(line) && fields.size() != DeviceFiles::DataFieldCount)
            FuzzInput::broken("a changed line without its ten fields", line);
        for (const QString &field : fields) {
            DeviceFiles::readDate(field);
            DeviceFiles::readFlag(field);
            DeviceFiles::readValue(field);
        }
        if (const std::optional<QStringList> parts = DeviceFiles::partsOfFileName(line))
            DeviceFiles::fileNameOfEntry(DeviceFiles::entryOfParts(*parts));
        DeviceFiles::entryName(line);
    }
    return 0;
}
