#pragma once
#include "common/Fetch.h"
#include "quran/InfoWindow.h"

#include <QUrl>

class QTextEdit;

namespace quran {

// Updates window: shows a short text fetched from the program's web site, without blocking.
class Form4 : public InfoWindow {
    Q_OBJECT
public:
    explicit Form4(QWidget* parent = nullptr);

    // Where the update text lives; tests point it elsewhere (an empty URL restores it).
    static QUrl updateUrl();
    static void setUpdateUrl(const QUrl& url);
    // Limits of the fetch; tests shorten them.
    static void setFetchLimits(int timeoutMs, qint64 maxBytes);
    // The update text as shown: UTF-8 when the bytes are valid UTF-8, else the Arabic Windows
    // code page; line breaks of either kind.
    static QString decodeUpdateText(const QByteArray& body);
    // What the box says when the text could not be fetched.
    static QString failureText(suite::TextFetch::Status status);

    void Command2_Click(); // the note on an empty or odd update text
    bool isFetching() const;

    QTextEdit* Text1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command1 = nullptr;
    suite::TextFetch* Inet1 = nullptr;

Q_SIGNALS:
    void fetchFinished();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FetchUpdate();
    bool m_fetched = false;
};

} // namespace quran
