// The zip reader's functions the .xlsx import calls, each handed on to the library,
// which is loaded at the first import of such a file. Linked at start, the library
// costs every start the loader's work on it, though few runs import a price list.
#include <minizip/unzip.h>

#include "priceListSheet.h"

#include "platform/core/loadedlibrary.h"

namespace {

// Every function of the library the program calls.
constexpr const char *kEntries[] = {"unzOpen64", "unzClose", "unzLocateFile", "unzGetCurrentFileInfo64",
                                    "unzOpenCurrentFile", "unzReadCurrentFile", "unzCloseCurrentFile"};

const platform::LoadedLibrary &library()
{
    static const platform::LoadedLibrary lib("libminizip.so.1", kEntries);
    return lib;
}

} // namespace

namespace pricelistimport {

QString zipReaderError(const char *soname)
{
    const QString error = library().errorUnder(soname);
    if (error.isEmpty())
        return {};
    return QStringLiteral("Knihovnu pro čtení sešitu (libminizip) nelze načíst: ") + error;
}

} // namespace pricelistimport

// Each function finds the library's own once, then calls it.
#define UNZ_FORWARD(name, ...) PLATFORM_FORWARD(library(), name, __VA_ARGS__)

extern "C" {

unzFile unzOpen64(const void *path) { UNZ_FORWARD(unzOpen64, path); }

int unzClose(unzFile file) { UNZ_FORWARD(unzClose, file); }

int unzLocateFile(unzFile file, const char *szFileName, int iCaseSensitivity)
{
    UNZ_FORWARD(unzLocateFile, file, szFileName, iCaseSensitivity);
}

int unzGetCurrentFileInfo64(unzFile file, unz_file_info64 *pfile_info, char *szFileName, uLong fileNameBufferSize,
                            void *extraField, uLong extraFieldBufferSize, char *szComment, uLong commentBufferSize)
{
    UNZ_FORWARD(unzGetCurrentFileInfo64, file, pfile_info, szFileName, fileNameBufferSize, extraField,
                extraFieldBufferSize, szComment, commentBufferSize);
}

int unzOpenCurrentFile(unzFile file) { UNZ_FORWARD(unzOpenCurrentFile, file); }

int unzReadCurrentFile(unzFile file, voidp buf, unsigned len) { UNZ_FORWARD(unzReadCurrentFile, file, buf, len); }

int unzCloseCurrentFile(unzFile file) { UNZ_FORWARD(unzCloseCurrentFile, file); }

} // extern "C"
