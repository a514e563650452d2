#include "reminder/core/ProgramIcon.h"

#include <QDir>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>

#include <map>

namespace nudgewell {
namespace {

// Reads a picture only when one is asked for and keeps none: the large sizes are for the
// window manager, asked for once, and would otherwise stay decoded for the program's life.
class ProgramIconEngine : public QIconEngine {
public:
    ProgramIconEngine()
    {
        // The build decides the sizes: each picture is named after its side.
        const QDir dir(QStringLiteral(":/nudgewell/icon"));
        for (const QString& name : dir.entryList({QStringLiteral("*.png")}, QDir::Files)) {
            const int side = QStringView(name).chopped(4).toInt();
            if (side > 0) m_files[side] = dir.filePath(name);
        }
    }

    QList<QSize> availableSizes(QIcon::Mode = QIcon::Normal, QIcon::State = QIcon::Off) override
    {
        QList<QSize> sizes;
        for (const auto& [side, file] : m_files) sizes << QSize(side, side);
        return sizes;
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const int side = qMin(size.width(), size.height());
        return side <= 0 || m_files.empty() ? QSize() : QSize(side, side).boundedTo(QSize(largest(), largest()));
    }

    // The same picture in every mode and state: the icon marks the program, never a control.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        const QSize want = actualSize(size, mode, state);
        if (want.isEmpty()) return QPixmap();
        // The smallest picture at least as large, drawn down when it is larger.
        auto it = m_files.lower_bound(want.width());
        if (it == m_files.end()) --it;
        // QIcon::addFile would guess the format, and guessing asks every image plugin, the
        // SVG one and its library included.
        QImageReader reader(it->second, "png");
        reader.setAutoDetectImageFormat(false);
        QImage image = reader.read();
        if (image.isNull()) return QPixmap();
        if (image.size() != want) image = image.scaled(want, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        return QPixmap::fromImage(std::move(image));
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap pm = pixmap(rect.size() * dpr, mode, state);
        pm.setDevicePixelRatio(dpr);
        const QSize shown = pm.deviceIndependentSize().toSize();
        painter->drawPixmap(QRect(QPoint(), shown).translated(rect.center() - QRect(QPoint(), shown).center()), pm);
    }

    QIconEngine* clone() const override { return new ProgramIconEngine(*this); }
    QString key() const override { return QStringLiteral("nudgewell-program-icon"); }
    bool isNull() override { return m_files.empty(); }

private:
    int largest() const { return m_files.empty() ? 0 : m_files.rbegin()->first; }

    std::map<int, QString> m_files; // side → resource
};

} // namespace

QIcon programIcon()
{
    // One engine shared by the windows and the tray: the folder is listed once.
    static const QIcon icon(new ProgramIconEngine);
    return icon;
}

} // namespace nudgewell
