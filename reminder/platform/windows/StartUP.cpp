// On Windows the log-on registration is a string value under a Run key of the registry,
// written with the wide-character functions so that any path survives.
#include "reminder/settings/StartUP.h"

#include <QDir>
#include <windows.h>

namespace nudgewell {

namespace StartUP {

namespace {
// Empty until setAutostartDirOverride is called; any non-empty directory sends every registration
// away from the real Run key.
QString& overrideDir()
{
    static QString dir;
    return dir;
}
} // namespace

QString runKeyPath()
{
    // The key name carries a hash of the directory, so two different overrides write to two
    // different keys.
    if (!overrideDir().isEmpty())
        return QStringLiteral("Software\\Nudgewell tests\\") + QString::number(qHash(overrideDir()));
    return QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Run");
}

void setAutostartDirOverride(const QString& dir) { overrideDir() = dir; }

QString caption() { return QStringLiteral("التشغيل مع بداية تشغيل الوندوز"); }

namespace {
// The root arrives as a 32-bit integer and is widened to pointer width before it becomes a handle.
HKEY rootHandle(quint32 root) { return reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(root)); }
} // namespace

bool WriteStartupValue(quint32 root, const QString& keyPath, const QString& valueName, const QString& data)
{
    HKEY key = nullptr;
    // Creating rather than opening, so the first registration works even when the key does not
    // exist yet.
    if (RegCreateKeyExW(rootHandle(root), reinterpret_cast<LPCWSTR>(keyPath.utf16()), 0, nullptr, 0, KEY_SET_VALUE,
                        nullptr, &key, nullptr)
        != ERROR_SUCCESS)
        return false;
    // Quoted, so that a folder with blanks cannot start another program.
    const QString command = QLatin1Char('"') + QDir::toNativeSeparators(data) + QLatin1Char('"');
    // The size is in bytes and counts the terminating null that utf16() provides: a 20-character
    // command gives 21 × 2 = 42 bytes.
    const LONG rc = RegSetValueExW(key, reinterpret_cast<LPCWSTR>(valueName.utf16()), 0, REG_SZ,
                                   reinterpret_cast<const BYTE*>(command.utf16()),
                                   DWORD((command.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
    return rc == ERROR_SUCCESS;
}

bool DeleteStartupValue(quint32 root, const QString& keyPath, const QString& valueName)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(rootHandle(root), reinterpret_cast<LPCWSTR>(keyPath.utf16()), 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS)
        return true; // no key, no value
    const LONG rc = RegDeleteValueW(key, reinterpret_cast<LPCWSTR>(valueName.utf16()));
    RegCloseKey(key);
    // A value already gone counts as deleted, so removing the registration twice still reports
    // success.
    return rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND;
}

bool StartupValueExists(quint32 root, const QString& keyPath, const QString& valueName)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(rootHandle(root), reinterpret_cast<LPCWSTR>(keyPath.utf16()), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return false;
    // With null type and buffer pointers, only whether the value exists is asked; its contents and
    // type go unchecked.
    const LONG rc = RegQueryValueExW(key, reinterpret_cast<LPCWSTR>(valueName.utf16()), nullptr, nullptr, nullptr, nullptr);
    RegCloseKey(key);
    return rc == ERROR_SUCCESS;
}

} // namespace StartUP

} // namespace nudgewell
