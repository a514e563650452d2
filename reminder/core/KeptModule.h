#pragma once
// A module beside the executable that is loaded when first asked for and then kept: the Qt
// classes inside (network, multimedia) keep global state. A failure is tried again at the
// next request; tests point the module's folder elsewhere.
#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QString>

namespace nudgewell {

template <typename Api>
class KeptModule {
public:
    // fileName: "nudgewell-net" SUITE_MODULE_SUFFIX; entry: the exported function that returns the Api.
    KeptModule(const char* fileName, const char* entry, const char* what)
        : m_fileName(QString::fromLatin1(fileName)), m_entry(entry), m_what(what)
    {
    }

    QString fileName() const { return m_fileName; }
    // Empty restores the executable's own folder.
    void setDir(const QString& dir) { m_dirOverride = dir; }

    // The module's functions, or null when the module is missing or unusable.
    Api* api()
    {
        const QString dir = m_dirOverride.isEmpty() ? QCoreApplication::applicationDirPath() : m_dirOverride;
        if (m_loaded && dir == m_loadedFrom) return m_loaded;
        QLibrary lib(QDir(dir).filePath(m_fileName));
        using Entry = Api* (*)();
        const auto entry = reinterpret_cast<Entry>(lib.resolve(m_entry));
        if (!entry) {
            qWarning("%s: %s", m_what, qPrintable(lib.errorString()));
            return nullptr;
        }
        m_loaded = entry();
        m_loadedFrom = dir;
        return m_loaded;
    }

private:
    QString m_fileName;
    const char* m_entry;
    const char* m_what;
    QString m_dirOverride;
    Api* m_loaded = nullptr;
    QString m_loadedFrom;
};

} // namespace nudgewell
