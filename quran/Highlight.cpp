#include "quran/Highlight.h"
#include "quran/SearchText.h"

#include <QRegularExpression>
#include <algorithm>

namespace quran {

namespace {

// Folded text with, for each character, the shown word it comes from (-1 between words).
struct Stream {
    QString text;
    QList<int> owner;
    void append(QChar c, int word)
    {
        text += c;
        owner.append(word);
    }
    Stream without(const QString& letters) const
    {
        Stream s;
        for (int i = 0; i < text.size(); ++i)
            if (!letters.contains(text.at(i))) s.append(text.at(i), owner[i]);
        return s;
    }
};

// The typed text as a pattern: literal runs escaped, LIKE's "%" and "_" as wildcards.
QString patternOf(const QString& folded)
{
    QString re;
    QString literal;
    auto flush = [&] {
        re += QRegularExpression::escape(literal);
        literal.clear();
    };
    for (const QChar c : folded) {
        if (c == QLatin1Char('%')) {
            flush();
            re += QStringLiteral(".*?");
        } else if (c == QLatin1Char('_')) {
            flush();
            re += QLatin1Char('.');
        } else {
            literal += c;
        }
    }
    flush();
    return re;
}

QString dropLetters(const QString& s, const QString& letters)
{
    QString out;
    for (const QChar c : s)
        if (!letters.contains(c)) out += c;
    return out;
}

// Each hit as the span of shown words it touches.
QList<std::pair<int, int>> hits(const Stream& s, const QString& pattern)
{
    QList<std::pair<int, int>> found;
    const QRegularExpression re(pattern);
    if (!re.isValid()) return found;
    auto it = re.globalMatch(s.text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        int first = -1, last = -1;
        for (int i = m.capturedStart(); i < m.capturedEnd(); ++i) {
            const int w = s.owner[i];
            if (w < 0) continue;
            if (first < 0) first = w;
            last = w;
        }
        if (first >= 0) found.append({first, last});
    }
    return found;
}

} // namespace

QList<Highlight::Range> Highlight::ranges(const QString& verse, const QString& typed, bool wholeWord)
{
    const QString query = SearchText::fold(typed).simplified();
    if (query.isEmpty()) return {};

    QList<Range> words;
    for (int i = 0; i < verse.size();) {
        if (verse.at(i).isSpace()) {
            ++i;
            continue;
        }
        int end = i;
        while (end < verse.size() && !verse.at(end).isSpace()) ++end;
        words.append({i, end - i});
        i = end;
    }

    Stream stream;
    stream.append(QLatin1Char(' '), -1);
    for (int w = 0; w < words.size(); ++w) {
        // Pause marks standing alone fold to nothing and drop out.
        const QString f = SearchText::fold(verse.mid(words[w].start, words[w].length)).simplified();
        if (f.isEmpty()) continue;
        for (const QChar c : f) stream.append(c, w);
        stream.append(QLatin1Char(' '), -1);
    }

    const QString blank = QStringLiteral(" ");
    QList<std::pair<int, int>> found =
        hits(stream, wholeWord ? QStringLiteral("(?<= )") + patternOf(query) + QStringLiteral("(?= )") : patternOf(query));
    // The search ran on the ordinary spelling, whose word breaks and long vowels can differ from
    // the shown script (يبنؤم for يا ابن أم, إل ياسين for إلياسين): find the letters regardless
    // of breaks, then regardless of the letters that spell long vowels and hamza seats.
    if (found.isEmpty()) found = hits(stream.without(blank), patternOf(dropLetters(query, blank)));
    if (found.isEmpty()) {
        const QString weak = QStringLiteral(" اويءى");
        const QString skeleton = dropLetters(query, weak);
        if (dropLetters(skeleton, QStringLiteral("%_")).size() >= 2)
            found = hits(stream.without(weak), patternOf(skeleton));
    }

    QList<Range> out;
    for (const auto& [first, last] : found) {
        const int start = words[first].start;
        const int end = words[last].start + words[last].length;
        if (!out.isEmpty() && start <= out.last().start + out.last().length) {
            out.last().length = std::max(out.last().start + out.last().length, end) - out.last().start;
        } else {
            out.append({start, end - start});
        }
    }
    return out;
}

} // namespace quran
