#pragma once
// The update window: fetches the short notes about the latest version from the program's
// web site and shows them beside the version of the installed copy.
#include "common/Fetch.h"
#include "reminder/info/NetAccess.h"

#include <QDialog>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

class QLabel;

namespace nudgewell {

class Command;

namespace info { class TextBox; }

// The notes text's last character is its line separator: every occurrence of it, the last
// one included, becomes CR LF. An empty text stays empty. separator receives the character
// taken (empty for an empty text).
QString ApplyLineBreaks(const QString& text, QString* separator = nullptr);

class update1 : public QDialog {
    Q_OBJECT
public:
    static const QString kConnected;    // "متصل"
    static const QString kNotConnected; // "غير متصل"
    static const QString kNotConnectedMessage;
    static const QString kSearching;

    // Why a check could not reach the site, and what the window then says.
    enum class Failure { NoConnection, NoAnswer, BadReply };
    static QString failureMessage(Failure why);

    explicit update1(QWidget* parent = nullptr);
    ~update1() override;

    bool IsConnected() const;

    // Where the notes are fetched from, and the fetch's limits. Tests replace them; an
    // empty address restores the program's own.
    static QUrl notesUrl();
    static void setNotesUrl(const QUrl& url);
    static void setFetchLimits(int timeoutMs, qint64 maxBytes);
    // Replaces the connection check (tests); an empty function restores the real one.
    static void setConnectionProbe(std::function<bool()> probe);
    // nudgewell/upd/text8.txt in the data folder.
    static QString updateFilePath();

    // The notes box's text as the check left it, line breaks as CR LF.
    QString notesText() const { return m_text8; }

    info::TextBox* Text8 = nullptr;        // the notes box
    Command* Command1 = nullptr; // the update button
    QLabel* Label1 = nullptr;               // the version label
    QLabel* Image1 = nullptr;               // the logo
    QString Label2;                         // connection status, "" until the button is pressed
    QString Text1;                          // separator taken by the last ApplyLineBreaks

public Q_SLOTS:
    // The update button: runs the check; once per opening, unless the check failed.
    void Command1_Click();

Q_SIGNALS:
    // The check is over (notes shown, or why they could not be fetched).
    void checkFinished();

protected:
    void done(int result) override;

private:
    void setNotes(const QString& text);
    void fetchFinished(suite::TextFetch::Status status, const QByteArray& body);
    // Says why, and lets the user try again.
    void checkFailed(Failure why);
    void removeUpdateFile();

    QString m_text8;
    std::unique_ptr<netaccess::Fetch> m_fetch;
    bool m_checking = false; // from the press until the check is over
};

} // namespace nudgewell
