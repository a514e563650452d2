#include "quran/Form5.h"
#include "quran/Form1.h"
#include "quran/InfoWindow.h"

#include "common/PasteGuard.h"
#include "common/Twips.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QTimer>

using suite::twRect;

namespace quran {

Form5::Form5(Form1* main)
    : QDialog(main, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_main(main)
{
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("إنشاء النص"));
    setLayoutDirection(Qt::RightToLeft);
    setFixedSize(suite::twSize(6495, 2790));

    QFont quranFont(QStringLiteral("Amiri Quran"));
    quranFont.setPointSizeF(12);

    Text2 = new suite::PasteGuard<QPlainTextEdit>(this);
    Text2->setGeometry(twRect(0, 0, 6510, 2790));
    Text2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text2->setFont(quranFont);
    alignTextRight(Text2->document());
    Text2->setAccessibleName(QStringLiteral("النص"));
    Text2->setPlainText(QStringLiteral("يرجى الإنتظار ...\n"));

    if (const QScreen* s = main ? main->screen() : screen()) {
        const QRect area = s->availableGeometry();
        move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
    }
}

void Form5::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_built) return;
    m_built = true;
    // After the wait text has been painted.
    QTimer::singleShot(0, this, &Form5::BuildComposedText);
}

void Form5::BuildComposedText()
{
    QPointer<Form5> self(this);
    Text1.clear();
    // No-break spaces inside the brackets keep a verse number on one line; the box hands them out
    // as ordinary spaces when its text is read or copied.
    const QString open = QStringLiteral(" (\u00A0"), close = QStringLiteral("\u00A0) ");
    QString work;
    QElapsedTimer sinceEvents;
    sinceEvents.start();
    // The row count is read again before each row: the listing is the main window's.
    for (int i = 0; m_main && i < m_main->verseidlist.size() && i < m_main->ayaanolist.size(); ++i) {
        work += m_main->verseText(i) + open + m_main->ayaanolist[i] + close;
        if (sinceEvents.elapsed() >= 25) {
            QApplication::processEvents();
            if (!self) return;
            sinceEvents.restart();
        }
    }
    Text2->setPlainText(work);
    Text1 = work.replace(QChar::Nbsp, QLatin1Char(' '));
}

} // namespace quran
