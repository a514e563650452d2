/*
 * Shows a short update text fetched without blocking when the window is first shown. The sequence
 * is showEvent, then FetchUpdate, then TextFetch's finished handler, which fills the box with the
 * decoded text or a failure reason and then emits fetchFinished. The URL and the fetch limits are
 * process-wide statics; setters change them for fetches started afterwards.
 */
#include "quran/Form4.h"

#include "common/Fetch.h"
#include "common/MsgBox.h"
#include "common/TextCodec.h"
#include "common/Twips.h"

#include <QPushButton>
#include <QTextEdit>

namespace quran {

namespace {

const char kUpdateUrl[] = "https://updates.example.org/quran/update.txt";

// Function-local static shared by every Form4. It is empty by default, which selects the built-in
// URL.
QUrl& urlOverride()
{
    static QUrl url;
    return url;
}

// Defaults are 15 seconds and 64 KiB. They are read at each fetch start, so setFetchLimits affects
// only later fetches.
struct Limits {
    int timeoutMs = 15000;
    qint64 maxBytes = 64 * 1024;
};

Limits& limits()
{
    static Limits l;
    return l;
}

} // namespace

QUrl Form4::updateUrl() { return urlOverride().isEmpty() ? QUrl(QString::fromLatin1(kUpdateUrl)) : urlOverride(); }
void Form4::setUpdateUrl(const QUrl& url) { urlOverride() = url; }

void Form4::setFetchLimits(int timeoutMs, qint64 maxBytes)
{
    limits().timeoutMs = timeoutMs;
    limits().maxBytes = maxBytes;
}

Form4::Form4(QWidget* parent) : InfoWindow(parent, 4455, 2325)
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("آخر التحديثات"));

    Text1 = new QTextEdit(this);
    Text1->setGeometry(suite::twRect(120, 120, 4185, 1680));
    Text1->setReadOnly(true);
    Text1->setAcceptRichText(false);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Setting the document's default option makes text set later by setPlainText centred and right
    // to left.
    QTextOption centred(Qt::AlignHCenter);
    centred.setTextDirection(Qt::RightToLeft);
    Text1->document()->setDefaultTextOption(centred);
    Text1->setAccessibleName(QStringLiteral("نص التحديث"));

    Command2 = addButton(QStringLiteral("ملاحظة"), 540, 1905, 1575, 375);
    Command1 = addButton(QStringLiteral("موافق"), 2385, 1905, 1575, 375);
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Command2, &QPushButton::clicked, this, &Form4::Command2_Click);
    // Tab goes from OK to the note button.
    setTabOrder(Command1, Command2); // right to left

    Inet1 = new suite::TextFetch(this);
    // Every status other than Ok goes through failureText. fetchFinished is emitted after the box
    // is filled, on success and failure alike.
    connect(Inet1, &suite::TextFetch::finished, this, [this](suite::TextFetch::Status status, const QByteArray& body) {
        // A failed fetch says why in the box itself.
        Text1->setPlainText(status == suite::TextFetch::Ok ? decodeUpdateText(body) : failureText(status));
        Q_EMIT fetchFinished();
    });
}

bool Form4::isFetching() const { return Inet1->isRunning(); }

void Form4::showEvent(QShowEvent* event)
{
    InfoWindow::showEvent(event);
    // Fetches only on the first show; hiding and showing the window again keeps the text already
    // shown.
    if (m_fetched) return;
    m_fetched = true;
    FetchUpdate();
}

void Form4::FetchUpdate()
{
    // The text is decoded in memory: no file is written.
    Inet1->setTimeoutMs(limits().timeoutMs);
    // A body over this size comes back as TooLarge, which gets the generic reason.
    Inet1->setMaxBytes(limits().maxBytes);
    Inet1->start(updateUrl());
}

QString Form4::decodeUpdateText(const QByteArray& body)
{
    QString text = suite::decodeArabicText(body);
    // CRLF is replaced before lone CR, so "a\r\nb" becomes "a\nb" and not "a\n\nb".
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QString Form4::failureText(suite::TextFetch::Status status)
{
    QString reason;
    switch (status) {
    case suite::TextFetch::Unreachable: reason = QStringLiteral("لا يوجد اتصال بالإنترنت."); break;
    case suite::TextFetch::TimedOut: reason = QStringLiteral("لم يُجب الموقع في الوقت المحدد."); break;
    // The finished handler never passes Ok here; it is listed so the switch covers every status
    // and shares the generic reason.
    case suite::TextFetch::Ok:
    case suite::TextFetch::NetworkError:
    case suite::TextFetch::TooLarge: reason = QStringLiteral("موقع التحديث مغلق أو ردّ بما ليس نص التحديث."); break;
    }
    return QStringLiteral("تعذر الوصول إلى موقع التحديث: ") + reason;
}

void Form4::Command2_Click()
{
    // Plain message with an OK button only and no icon.
    suite::msgBox(this,
                  QStringLiteral("في حال كان نص التحديث غريبا أو فارغ فيعود السبب  لأحد هذه النقاط , 1- لم تتصل "
                                 "بالإنترنت , 2- موقع التحديث مغلق "),
                  suite::MsgOkOnly, suite::MsgNoIcon, QStringLiteral("Quran"));
}

} // namespace quran
