// city_db OUT.tsv
//
// Writes every city libgeonames knows as one line:
//   arabic<TAB>latin<TAB>country (Arabic)<TAB>country code<TAB>zone<TAB>latitude<TAB>longitude<TAB>population
// The library translates names through gettext, so the Latin names are read first under the
// C locale and the Arabic ones after switching the messages to Arabic; a city without an
// Arabic name keeps its Latin one. Tabs and line breaks inside names become spaces.
#include <geonames.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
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
    std::string latin, code, zone;
    double lat = 0, lon = 0;
    unsigned population = 0;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: city_db OUT.tsv\n");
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
                   field(geonames_city_get_timezone(c)), geonames_city_get_latitude(c),
                   geonames_city_get_longitude(c), geonames_city_get_population(c)};
        geonames_city_free(c);
    }
    // gettext honours LANGUAGE only outside the C locale; setlocale also drops its cache.
    if (!std::setlocale(LC_ALL, "C.UTF-8")) {
        std::fprintf(stderr, "city_db: no C.UTF-8 locale\n");
        return 1;
    }
    setenv("LANGUAGE", "ar", 1);
    std::setlocale(LC_ALL, "C.UTF-8");

    FILE* out = std::fopen(argv[1], "wb");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    int arabic = 0;
    for (int i = 0; i < n; ++i) {
        GeonamesCity* c = geonames_get_city(i);
        if (!c) continue;
        const std::string name = field(geonames_city_get_name(c));
        const std::string country = field(geonames_city_get_country(c));
        geonames_city_free(c);
        const Row& r = rows[i];
        if (name != r.latin) ++arabic;
        std::fprintf(out, "%s\t%s\t%s\t%s\t%s\t%.5f\t%.5f\t%u\n", name.c_str(), r.latin.c_str(), country.c_str(),
                     r.code.c_str(), r.zone.c_str(), r.lat, r.lon, r.population);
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
    return 0;
}
