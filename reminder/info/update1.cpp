#include "reminder/info/update1.h"

#include "common/AppSetup.h"
#include "common/TextCodec.h"
#include "common/Twips.h"
#include "reminder/button/Command.h"
#include "reminder/core/AppPaths.h"
#include "reminder/info/InfoWidgets.h"

#include <QFile>
#include <QLabel>

namespace nudgewell {

using suite::twRect;

namespace {

// The program's own address for the notes; the site is a placeholder under a reserved domain.
const char* const kDefaultNotesUrl = "https://updates.example.org/nudgewell/text8.txt";
// The notes are a few lines: a long wait or a large body means something is wrong.
constexpr int kDefaultTimeoutMs = 15000;
constexpr qint64 kDefaultMaxBytes = 64 * 1024;

struct FetchSettings {
    QUrl url;
    int timeoutMs = kDefaultTimeoutMs;
    qint64 maxBytes = kDefaultMaxBytes;
    std::function<bool()> probe;
};

FetchSettings& settings()
{
    static FetchSettings s;
    return s;
}

// How a text box shows the CR/LF of the notes: CR CR LF (a line break after a LF became
// CR LF) and CR LF are one break each, a lone CR or LF is one break too.
QString displayForm(QString text)
{
    text.replace(QStringLiteral("\r\r\n"), QStringLiteral("\n"));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace

QString ApplyLineBreaks(const QString& text, QString* separator)
{
    QString sep;
    if (!text.isEmpty()) {
        const qsizetype n = text.size();
        // A character outside the basic plane is one separator, not half of one.
        if (n >= 2 && text.at(n - 1).isLowSurrogate() && text.at(n - 2).isHighSurrogate())
            sep = text.right(2);
        else
            sep = text.right(1);
    }
    if (separator) *separator = sep;
    if (sep.isEmpty()) return text;
    QString out = text;
    out.replace(sep, QStringLiteral("\r\n"), Qt::CaseSensitive);
    return out;
}

const QString update1::kConnected = QStringLiteral("متصل");
const QString update1::kNotConnected = QStringLiteral("غير متصل");
const QString update1::kNotConnectedMessage = QStringLiteral(" عفواً... يجب أن تكون متصل بالأنترنت\r\n"
                                                             "وذلك لكي يتسنى لنا فحص آخر التحديثات الموجودة بالموقع ");
const QString update1::kSearching = QStringLiteral(" جاري البحث عن آخر التحديثات ");

QString update1::failureMessage(Failure why)
{
    QString reason;
    switch (why) {
    case Failure::NoConnection: reason = QStringLiteral("لا يوجد اتصال بالإنترنت."); break;
    case Failure::NoAnswer: reason = QStringLiteral("لم يُجب الموقع في الوقت المحدد."); break;
    case Failure::BadReply: reason = QStringLiteral("رفض الموقع الطلب أو ردّ بما ليس ملاحظات التحديث."); break;
    }
    return QStringLiteral("تعذر الوصول إلى موقع البرنامج: ") + reason
        + QStringLiteral("\r\nاضغط الزر لتحاول مرة أخرى.");
}

update1::update1(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("update1"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QStringLiteral("Update"));
    setLayoutDirection(Qt::RightToLeft);
    setFixedSize(suite::twSize(4500, 2505));
    setWindowIcon(QIcon(info::resourcePicture(QString::fromLatin1(info::kLogo), QSize(64, 64))));

    Text8 = info::makeTextBox(this, twRect(120, 120, 4215, 1605), Qt::AlignRight, true,
                              QStringLiteral("ملاحظات آخر إصدار"));
    info::setTextColor(Text8, suite::bgrColor(0x00400040));

    Command1 = info::makeButton(this, twRect(2565, 1830, 1770, 615), QStringLiteral("Update"), 0x00404040,
                                QStringLiteral("تحديث"));
    QFont bold = Command1->Font();
    bold.setBold(true);
    Command1->setFont(bold);
    Command1->setBackStyle(1);
    connect(Command1, &Command::Click, this, &update1::Command1_Click);

    // Wider and a little higher than the classic 1215 x 615 at (840, 1920): the Arabic
    // substitute fonts are taller, and the text must fit in two lines.
    Label1 = info::makeLabel(this, twRect(840, 1845, 1665, 660), QStringLiteral("إصدارة البرنامج الحالية لديك هي 3.07"),
                             Qt::AlignRight, true);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignTop);
    info::setTextColor(Label1, suite::bgrColor(0x00C00000));

    Image1 = info::makePicture(this, twRect(360, 1920, 600, 600), QString::fromLatin1(info::kLogo),
                               QStringLiteral("شعار البرنامج"));

    Command1->setFocus();
    info::centreOnScreen(this);
}

update1::~update1()
{
    m_fetch.reset();
    removeUpdateFile();
}

bool update1::IsConnected() const
{
    if (settings().probe) return settings().probe();
    // Without its network module the program cannot reach the site: as good as offline.
    netaccess::Api* net = netaccess::api();
    return net && net->systemHasUsableConnection();
}

QUrl update1::notesUrl()
{
    return settings().url.isEmpty() ? QUrl(QString::fromLatin1(kDefaultNotesUrl)) : settings().url;
}

void update1::setNotesUrl(const QUrl& url) { settings().url = url; }

void update1::setFetchLimits(int timeoutMs, qint64 maxBytes)
{
    settings().timeoutMs = timeoutMs > 0 ? timeoutMs : kDefaultTimeoutMs;
    settings().maxBytes = maxBytes > 0 ? maxBytes : kDefaultMaxBytes;
}

void update1::setConnectionProbe(std::function<bool()> probe) { settings().probe = std::move(probe); }

QString update1::updateFilePath() { return AppPaths::dataFile(QStringLiteral("upd/text8.txt")); }

void update1::Command1_Click()
{
    // One check per opening: a check that brought the notes leaves the button off.
    if (!Command1->Enabled() || m_checking) return;
    Command1->setEnabled(false);
    Label2 = IsConnected() ? kConnected : kNotConnected;
    if (Label2 != kConnected) {
        setNotes(kNotConnectedMessage);
        Command1->setEnabled(true);
        Q_EMIT checkFinished();
        return;
    }
    m_checking = true;
    setNotes(kSearching);
    // The window stays responsive while the notes come in; the rest of the check runs
    // when the fetch is over.
    netaccess::Api* net = netaccess::api();
    if (!net) {
        // A probe said connected (tests) but the module is missing: the site is out of reach.
        QMetaObject::invokeMethod(this, [this] { checkFailed(Failure::NoConnection); }, Qt::QueuedConnection);
        return;
    }
    m_fetch.reset(net->start(notesUrl(), settings().timeoutMs, settings().maxBytes,
                             [this](int status, const QByteArray& body) {
                                 fetchFinished(suite::TextFetch::Status(status), body);
                             }));
}

void update1::fetchFinished(suite::TextFetch::Status status, const QByteArray& body)
{
    switch (status) {
    case suite::TextFetch::Ok:
        if (!body.isEmpty()) break;
        return checkFailed(Failure::BadReply); // an empty file holds no notes
    case suite::TextFetch::TimedOut: return checkFailed(Failure::NoAnswer);
    case suite::TextFetch::TooLarge: return checkFailed(Failure::BadReply);
    case suite::TextFetch::Unreachable: return checkFailed(Failure::NoConnection);
    case suite::TextFetch::NetworkError:
        // Refused, or answered with an error status; unless the connection has gone meanwhile.
        return checkFailed(IsConnected() ? Failure::BadReply : Failure::NoConnection);
    }
    const QByteArray& fetched = body;
    const QString path = updateFilePath();

    bool written = false;
    {
        QFile file(path); // the upd folder belongs to the installation; it is not created here
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            written = file.write(fetched) == fetched.size();
    }
    bool readBack = false;
    QByteArray bytes;
    if (written) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            bytes = file.readAll();
            readBack = true;
        }
    }
    // The file is only a way-station: when it cannot be written or read (a read-only
    // installation, no upd folder) the notes are shown from memory all the same.
    setNotes(suite::decodeArabicText(readBack ? bytes : fetched));
    setNotes(ApplyLineBreaks(m_text8, &Text1));
    removeUpdateFile();
    m_checking = false;
    Q_EMIT checkFinished();
}

void update1::checkFailed(Failure why)
{
    setNotes(failureMessage(why));
    removeUpdateFile();
    m_checking = false;
    Command1->setEnabled(true);
    Command1->setFocus();
    Q_EMIT checkFinished();
}

void update1::setNotes(const QString& text)
{
    m_text8 = text;
    info::setBoxText(Text8, displayForm(text));
}

void update1::removeUpdateFile() { QFile::remove(updateFilePath()); }

void update1::done(int result)
{
    if (m_fetch) m_fetch->abort();
    removeUpdateFile();
    QDialog::done(result);
}

} // namespace nudgewell
