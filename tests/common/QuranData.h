#pragma once
// Test helper: the project's Quran text (data/quran/verses.tsv), to prove that every verse
// the suite shows is taken from it verbatim.
#include <QFile>
#include <QHash>
#include <QString>
#include <QStringList>

class QuranData {
public:
    static const QuranData& instance()
    {
        static QuranData data;
        return data;
    }
    bool isLoaded() const { return m_verses.size() == 6236; }
    // The Uthmani text of one verse; empty when there is none.
    QString verse(int sura, int aya) const { return m_verses.value(key(sura, aya)); }
    int count() const { return int(m_verses.size()); }
    // Every verse whose text occurs in s; (sura, aya) pairs in book order.
    QList<QPair<int, int>> versesIn(const QString& s) const
    {
        QList<QPair<int, int>> found;
        for (const auto& e : m_order)
            if (s.contains(m_verses.value(key(e.first, e.second)))) found.append(e);
        return found;
    }

private:
    static int key(int sura, int aya) { return sura * 1000 + aya; }
    QuranData()
    {
        QFile f(QStringLiteral(SUITE_SOURCE_DIR "/data/quran/verses.tsv"));
        if (!f.open(QIODevice::ReadOnly)) return;
        const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        for (const QString& line : lines) {
            if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
            const QStringList c = line.split(QLatin1Char('\t'));
            if (c.size() < 4) continue;
            const int sura = c[1].toInt(), aya = c[2].toInt();
            m_verses.insert(key(sura, aya), c[3]);
            m_order.append({sura, aya});
        }
    }
    QHash<int, QString> m_verses;
    QList<QPair<int, int>> m_order;
};
