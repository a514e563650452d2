#pragma once
// The cities a user can pick by typing part of a name: about 24,000 with an Arabic and a
// Latin name, country, IANA zone, coordinates and population, taken at build time from
// Debian's libgeonames (tools/citydb) and carried as a resource.
#include "reminder/day/Location.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVector>

namespace nudgewell::day {

struct City {
    QString arabic;       // display name; the Latin name when the data has no Arabic one
    QString latin;        // e.g. "Cairo"
    QString country;      // country name in Arabic where known
    QString countryCode;  // "EG"
    QByteArray zone;      // "Africa/Cairo"
    double latitude = 0;
    double longitude = 0;
    quint32 population = 0;

    // The city as a confirmed location.
    Location location() const;
    // "القاهرة، مصر"
    QString label() const;
};

class CityIndex {
public:
    // The built-in list, loaded once on first use and kept (the command line's search).
    static const CityIndex& builtIn();
    // Where the built-in list lies; a window that searches a while loads its own index from
    // here and frees it when it closes, so the program waiting afterwards does not keep it.
    static QString builtInPath();

    // Loads a list in the file format tools/citydb writes; an unreadable file gives an
    // empty index (typed coordinates still work).
    explicit CityIndex(const QString& path);

    bool isEmpty() const { return m_cities.isEmpty(); }
    int size() const { return int(m_cities.size()); }
    const City& city(int i) const { return m_cities.at(i); }

    // Cities whose Arabic or Latin name, or one of their other names (the French name, an
    // English exonym: Mecca, Algiers), contains the query, after folding both (see fold), best
    // first: whole-name matches, then name-start matches, then the rest, each by population.
    // Arabic spellings that differ only in an added or missing ا or ي inside a word (جاكرتا,
    // جاكارتا) meet too, each just after the exact matches of its kind, and so do names apart
    // only by blanks (أبو ظبي, أبوظبي) as a whole or at the start. At most limit results; an
    // empty or blank query finds nothing.
    QVector<int> search(const QString& query, int limit = 50) const;

    // The city whose whole name the text is, as search() meets names (another name, a long
    // vowel or a blank apart); the most populous of several, -1 when none. "جاكرتا" names
    // Jakarta; "جاك" names nothing.
    int named(const QString& text) const;

    // Text reduced for matching: direction marks, tatweel and Arabic marks removed, hamza
    // forms and alef variants to bare letters, ta marbuta to ha, alef maqsura to ya, Latin
    // letters lower-cased and stripped of accents, runs of blanks and punctuation to one space.
    static QString fold(const QString& text);
    // Text cleaned for display: direction marks (U+200E, U+200F) and tatweel removed.
    static QString clean(const QString& text);

private:
    struct Hit {
        int rank; // 2 × how a name matched (whole, word start, inside), one more by the skeleton only
        int index;
    };
    // The cities the folded query meets, best first, at most limit.
    QVector<Hit> ranked(const QString& folded, int limit) const;

    QList<City> m_cities;
    QStringList m_arabicFolded;
    QStringList m_latinFolded;
    QStringList m_arabicJoined, m_latinJoined; // the folded names without blanks, where they have any
    QStringList m_arabicSkeleton;
    QHash<int, QStringList> m_others; // folded other names, by city
};

} // namespace nudgewell::day
