#pragma once
// Tells when one file may have changed, through the system's change notification, so that
// nothing has to poll it. The folder is watched as well: a file replaced by renaming a new
// one over it is a different file, which a watch on the old one never reports.
#include <QObject>
#include <QString>

class QFileSystemWatcher;

namespace nudgewell {

class FileWatch : public QObject {
    Q_OBJECT
public:
    explicit FileWatch(const QString& path, QObject* parent = nullptr);

    // Whether changes are being reported; false when the folder cannot be watched (it is
    // missing, or the system refuses), and the owner has to look for itself.
    bool watching() const { return m_watching; }
    // Tries again to watch; true once it does.
    bool rearm();

    // Tests: 0 makes every watch fail, -1 restores the real one.
    static void setAvailableOverride(int available);

Q_SIGNALS:
    // The file may have changed (written, replaced, created or removed). Also sent when
    // watching stops.
    void changed();

private:
    void onEvent();

    QString m_path;
    QString m_dir;
    QFileSystemWatcher* m_watcher = nullptr;
    bool m_watching = false;
};

} // namespace nudgewell
