// city_db OUT.tsv [--alternates TABLE] [--corrections TABLE] [ZONES.tsv ZONETAB...]
//
// Writes every city libgeonames knows as one line:
//   arabic<TAB>latin<TAB>country (Arabic)<TAB>country code<TAB>zone<TAB>latitude<TAB>longitude<TAB>population<TAB>other names
// The library translates names through gettext, so the Latin names are read first under the
// C locale and the Arabic ones after switching the messages to Arabic; a city without an
// Arabic name keeps its Latin one. Tabs and line breaks inside names become spaces.
// Other names, separated by |, are the library's French name where it differs (Le Caire,
// Alger, La Mecque) and those TABLE gives ("latin<TAB>country code<TAB>name|name"): the
// English exonyms and Arabic spellings the library lacks. Where one of those is the library's
// Arabic name with the article it dropped (رباط, الرباط), that one is shown and the library's
// stays another name.
// The corrections TABLE adds what the library lacks or says otherwise, one line each:
//   city<TAB>arabic<TAB>latin<TAB>country code<TAB>zone<TAB>latitude<TAB>longitude<TAB>population
//   country<TAB>latin<TAB>country code<TAB>country code shown
// the country's Arabic name taken from the library's other cities of that code.
//
// With ZONES.tsv and tzdata's zone tables (zone1970.tab, zone.tab), it also writes the Arabic
// name of each zone's main city, "zone<TAB>name": the city of that zone nearest to the table's
// coordinates, within half a degree, where it has an Arabic name. A guess from the system's
// time zone is then named in Arabic too.
#include <geonames.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string field(const char* s)
{
    std::string out = s ? s : "";
    for (char& c : out)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return out;
}

struct Row {
    std::string latin, code, zone, arabic, country;
    double lat = 0, lon = 0;
    unsigned population = 0;
    std::vector<std::string> others;
};

// "+DDMM" / "+DDDMMSS" style, as tzdata writes it; false when malformed.
bool angle(const std::string& s, size_t degreeDigits, double& out)
{
    if (s.size() < 1 + degreeDigits + 2 || (s[0] != '+' && s[0] != '-')) return false;
    for (size_t i = 1; i < s.size(); ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    const double deg = std::stoi(s.substr(1, degreeDigits));
    const double min = std::stoi(s.substr(1 + degreeDigits, 2));
    const double sec = s.size() > 3 + degreeDigits ? std::stoi(s.substr(3 + degreeDigits)) : 0;
    out = (s[0] == '-' ? -1 : 1) * (deg + min / 60 + sec / 3600);
    return true;
}

bool coordinates(const std::string& field, double& lat, double& lon)
{
    const size_t split = field.find_first_of("+-", 1);
    if (split == std::string::npos) return false;
    return angle(field.substr(0, split), 2, lat) && angle(field.substr(split), 3, lon);
}

void addOther(Row& r, std::string name)
{
    for (char& c : name)
        if (c == '|') c = ' ';
    if (name.empty() || name == r.latin || name == r.arabic) return;
    for (const std::string& o : r.others)
        if (o == name) return;
    r.others.push_back(name);
}

std::vector<std::string> split(const std::string& s, char sep)
{
    std::vector<std::string> out;
    std::string part;
    std::istringstream in(s);
    while (std::getline(in, part, sep))
        if (!part.empty()) out.push_back(part);
    return out;
}

// The row of a city by its Latin name and country, the most populous of several; none when
// the library has no such city, which the caller reports.
Row* findCity(std::vector<Row>& rows, const std::string& latin, const std::string& code)
{
    Row* best = nullptr;
    for (Row& r : rows)
        if (r.latin == latin && r.code == code && (!best || r.population > best->population)) best = &r;
    return best;
}

// Every row of a reviewed table, "#" lines and blank ones skipped. A row the handler refuses (it
// returns why) is named with its file and fails the build, so the table stays true.
bool readTable(const char* path, const std::function<const char*(const std::vector<std::string>&)>& row)
{
    std::ifstream in(path);
    if (!in) {
        std::perror(path);
        return false;
    }
    std::string line;
    bool ok = true;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (const char* why = row(split(line, '\t'))) {
            std::fprintf(stderr, "%s: %s: %s\n", path, why, line.c_str());
            ok = false;
        }
    }
    return ok;
}

// "latin<TAB>code<TAB>name|name".
bool readAlternates(const char* path, std::vector<Row>& rows)
{
    return readTable(path, [&](const std::vector<std::string>& cols) -> const char* {
        if (cols.size() != 3) return "bad line";
        Row* best = findCity(rows, cols[0], cols[1]);
        if (!best) return "no such city";
        for (const std::string& name : split(cols[2], '|')) addOther(*best, name);
        return nullptr;
    });
}

// The library's Arabic name of a country, from any of its cities.
std::string countryName(const std::vector<Row>& rows, const std::string& code)
{
    for (const Row& r : rows)
        if (r.code == code && !r.country.empty()) return r.country;
    return std::string();
}

bool readCorrections(const char* path, std::vector<Row>& rows)
{
    return readTable(path, [&](const std::vector<std::string>& cols) -> const char* {
        if (!cols.empty() && cols[0] == "city" && cols.size() == 8) {
            Row r;
            r.arabic = cols[1];
            r.latin = cols[2];
            r.code = cols[3];
            r.zone = cols[4];
            char* end1 = nullptr;
            char* end2 = nullptr;
            r.lat = std::strtod(cols[5].c_str(), &end1);
            r.lon = std::strtod(cols[6].c_str(), &end2);
            r.population = unsigned(std::strtoul(cols[7].c_str(), nullptr, 10));
            r.country = countryName(rows, r.code);
            if (*end1 || *end2 || std::fabs(r.lat) > 90 || std::fabs(r.lon) > 180) return "bad coordinates";
            if (r.country.empty()) return "no country of that code";
            if (findCity(rows, r.latin, r.code)) return "the library has that city already";
            rows.push_back(r);
            return nullptr;
        }
        if (!cols.empty() && cols[0] == "country" && cols.size() == 4) {
            Row* city = findCity(rows, cols[1], cols[2]);
            const std::string country = countryName(rows, cols[3]);
            if (!city) return "no such city";
            if (country.empty()) return "no country of that code";
            city->code = cols[3];
            city->country = country;
            return nullptr;
        }
        return "bad line";
    });
}

// "ال" + the library's Arabic name among the other names: the name with its article is shown.
void restoreArticles(std::vector<Row>& rows)
{
    static const std::string article = "\xD8\xA7\xD9\x84";
    for (Row& r : rows) {
        if (r.arabic == r.latin) continue;
        for (std::string& other : r.others) {
            if (other == article + r.arabic) {
                std::swap(other, r.arabic);
                break;
            }
        }
    }
}

int writeZoneNames(const char* path, const std::vector<Row>& rows, char** tables, int tableCount)
{
    std::map<std::string, std::string> names;
    for (int t = 0; t < tableCount; ++t) {
        std::ifstream in(tables[t]);
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#') continue;
            std::istringstream cols(line);
            std::string codes, where, zone;
            if (!std::getline(cols, codes, '\t') || !std::getline(cols, where, '\t') || !std::getline(cols, zone, '\t'))
                continue;
            double lat = 0, lon = 0;
            if (names.count(zone) || !coordinates(where, lat, lon)) continue;
            const Row* best = nullptr;
            double bestDistance = 0.5;
            for (const Row& r : rows) {
                if (r.zone != zone || r.arabic == r.latin) continue;
                const double d = std::hypot(r.lat - lat, (r.lon - lon) * std::cos(lat * M_PI / 180));
                if (d < bestDistance) {
                    bestDistance = d;
                    best = &r;
                }
            }
            if (best) names[zone] = best->arabic;
        }
    }
    FILE* out = std::fopen(path, "wb");
    if (!out) {
        std::perror(path);
        return 1;
    }
    for (const auto& [zone, name] : names) std::fprintf(out, "%s\t%s\n", zone.c_str(), name.c_str());
    if (std::fclose(out) != 0) {
        std::perror(path);
        return 1;
    }
    return names.empty() ? 1 : 0;
}

} // namespace

int main(int argc, char** argv)
{
    const char* alternates = nullptr;
    const char* corrections = nullptr;
    while (argc >= 4 && (std::string(argv[2]) == "--alternates" || std::string(argv[2]) == "--corrections")) {
        (std::string(argv[2]) == "--alternates" ? alternates : corrections) = argv[3];
        for (int i = 4; i <= argc; ++i) argv[i - 2] = argv[i];
        argc -= 2;
    }
    if (argc != 2 && argc < 4) {
        std::fprintf(stderr, "usage: city_db OUT.tsv [--alternates TABLE] [--corrections TABLE] [ZONES.tsv ZONETAB...]\n");
        return 2;
    }
    setenv("LANGUAGE", "", 1);
    std::setlocale(LC_ALL, "C");
    const int n = geonames_get_n_cities();
    if (n <= 0) {
        std::fprintf(stderr, "city_db: libgeonames has no cities\n");
        return 1;
    }
    std::vector<Row> rows(n);
    for (int i = 0; i < n; ++i) {
        GeonamesCity* c = geonames_get_city(i);
        if (!c) continue;
        rows[i] = {field(geonames_city_get_name(c)), field(geonames_city_get_country_code(c)),
                   field(geonames_city_get_timezone(c)), std::string(), std::string(), geonames_city_get_latitude(c),
                   geonames_city_get_longitude(c), geonames_city_get_population(c), {}};
        geonames_city_free(c);
    }
    // gettext honours LANGUAGE only outside the C locale; setlocale also drops its cache.
    if (!std::setlocale(LC_ALL, "C.UTF-8")) {
        std::fprintf(stderr, "city_db: no C.UTF-8 locale\n");
        return 1;
    }
    setenv("LANGUAGE", "ar", 1);
    std::setlocale(LC_ALL, "C.UTF-8");

    int arabic = 0;
    for (int i = 0; i < n; ++i) {
        GeonamesCity* c = geonames_get_city(i);
        if (!c) continue;
        rows[i].arabic = field(geonames_city_get_name(c));
        rows[i].country = field(geonames_city_get_country(c));
        geonames_city_free(c);
        if (rows[i].arabic != rows[i].latin) ++arabic;
    }
    setenv("LANGUAGE", "fr", 1);
    std::setlocale(LC_ALL, "C.UTF-8");
    for (int i = 0; i < n; ++i) {
        GeonamesCity* c = geonames_get_city(i);
        if (!c) continue;
        addOther(rows[i], field(geonames_city_get_name(c)));
        geonames_city_free(c);
    }
    if (alternates && !readAlternates(alternates, rows)) return 1;
    if (corrections && !readCorrections(corrections, rows)) return 1;
    restoreArticles(rows);

    FILE* out = std::fopen(argv[1], "wb");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    for (const Row& r : rows) {
        if (r.zone.empty() && r.latin.empty()) continue;
        std::string others;
        for (const std::string& o : r.others) others += (others.empty() ? "" : "|") + o;
        std::fprintf(out, "%s\t%s\t%s\t%s\t%s\t%.5f\t%.5f\t%u\t%s\n", r.arabic.c_str(), r.latin.c_str(),
                     r.country.c_str(), r.code.c_str(), r.zone.c_str(), r.lat, r.lon, r.population, others.c_str());
    }
    if (std::fclose(out) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    // A locale without the Arabic catalogue would silently give Latin names only.
    if (arabic < n / 4) {
        std::fprintf(stderr, "city_db: only %d of %d cities have an Arabic name; is libgeonames-common installed?\n",
                     arabic, n);
        std::remove(argv[1]);
        return 1;
    }
    if (argc >= 4 && writeZoneNames(argv[2], rows, argv + 3, argc - 3) != 0) {
        std::fprintf(stderr, "city_db: no zone names written to %s\n", argv[2]);
        return 1;
    }
    return 0;
}
