#include "common/Console.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace suite {

void print(FILE* to, const QString& text)
{
    const HANDLE h = GetStdHandle(to == stderr ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    if (h != INVALID_HANDLE_VALUE && GetConsoleMode(h, &mode)) {
        std::fflush(to);
        DWORD written = 0;
        WriteConsoleW(h, reinterpret_cast<const wchar_t*>(text.utf16()), DWORD(text.size()), &written, nullptr);
        return;
    }
    // Binary, or the C runtime would turn each line end into CR LF.
    static const bool binary = [] {
        _setmode(_fileno(stdout), _O_BINARY);
        _setmode(_fileno(stderr), _O_BINARY);
        return true;
    }();
    Q_UNUSED(binary);
    std::fputs(text.toUtf8().constData(), to);
}

} // namespace suite
