#include "reminder/core/FileWatch.h"

#include <QFileInfo>
#include <QFileSystemWatcher>

namespace nudgewell {

namespace {
int g_availableOverride = -1;
}

void FileWatch::setAvailableOverride(int available) { g_availableOverride = available; }

FileWatch::FileWatch(const QString& path, QObject* parent)
    : QObject(parent), m_path(QFileInfo(path).absoluteFilePath()), m_dir(QFileInfo(path).absolutePath()),
      m_watcher(new QFileSystemWatcher(this))
{
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, &FileWatch::onEvent);
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, &FileWatch::onEvent);
    rearm();
}

bool FileWatch::rearm()
{
    if (g_availableOverride == 0) return m_watching = false;
    if (!m_watcher->directories().contains(m_dir) && !m_watcher->addPath(m_dir)) return m_watching = false;
    // A replaced file keeps the watch on its old, unlinked copy; the watch moves to the new one.
    if (m_watcher->files().contains(m_path)) m_watcher->removePath(m_path);
    // The file may not exist yet; the folder's watch reports its creation.
    if (QFileInfo::exists(m_path)) m_watcher->addPath(m_path);
    return m_watching = true;
}

void FileWatch::onEvent()
{
    // The folder itself removed or moved: nothing is reported any more until rearm succeeds.
    if (!m_watcher->directories().contains(m_dir)) {
        if (m_watcher->files().contains(m_path)) m_watcher->removePath(m_path);
        m_watching = false;
    } else {
        rearm();
    }
    Q_EMIT changed();
}

} // namespace nudgewell
