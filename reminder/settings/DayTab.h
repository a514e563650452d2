#pragma once
// The settings dialog's page of the Muslim day: the place (a city searched by name, or
// coordinates typed by hand), how the times are worked out, the hijri date, the automatic
// group, quiet at prayer and the adhan notices. It edits a copy of prayer.txt; the dialog's
// Apply writes it.
#include "reminder/day/DaySettings.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QSpinBox;
class QTabWidget;

namespace nudgewell {

namespace day {
class CityIndex;
}

class Command;

class DayTab : public QWidget {
    Q_OBJECT
public:
    // Reads prayer.txt.
    explicit DayTab(QWidget* parent = nullptr);
    ~DayTab() override;

    // The sound-file dialog; tests replace it. Gets the current file, returns the chosen one
    // or an empty string on cancel.
    using FileChooser = std::function<QString(const QString& current, QWidget* parent)>;
    static void setFileChooser(FileChooser chooser);
    // Whether the machine can play a sound; tests replace it. The default asks the sound
    // module, which is loaded only when the adhan page is first shown.
    using AudioProbe = std::function<bool()>;
    static void setAudioProbe(AudioProbe probe);
    // Tests point the city list elsewhere (a missing file stands for missing city data); empty
    // restores the built-in list.
    static void setCityListPath(const QString& path);

    // The settings as the page shows them; false with an Arabic reason when the typed place
    // is not valid (then the page shows the field at fault).
    bool collect(day::DaySettings& out, QString& error);
    // What prayer.txt held when the page was loaded.
    const day::DaySettings& loaded() const { return m_loaded; }
    // Damaged values prayer.txt fell back from, as read.
    const QStringList& problems() const { return m_problems; }
    // Apply: writes prayer.txt when something changed or the file was damaged. Returns false
    // with an Arabic reason (nothing written) on an invalid place or a failed write; written
    // tells whether the file was written.
    bool save(QString& error, bool& written);

    // Picks result row of the city list, as a click would.
    void chooseCity(int row);

    // Sections: place, calculation, hijri date, adhkar group, adhan.
    QTabWidget* Pages = nullptr;
    static constexpr int kAdhanPage = 4;

    // Place.
    QLineEdit* Search = nullptr;
    QListWidget* Results = nullptr;
    QLabel* SearchNote = nullptr;
    QLineEdit* PlaceName = nullptr;
    QLineEdit* Latitude = nullptr;
    QLineEdit* Longitude = nullptr;
    QLineEdit* Zone = nullptr;
    QLabel* PlaceState = nullptr;  // confirmed, guessed or none
    QLabel* Problems = nullptr;    // damaged values of prayer.txt

    // Calculation; hijri date.
    QComboBox* MethodBox = nullptr;   // entry 0: the country's method
    QComboBox* AsrBox = nullptr;
    QComboBox* HighLatitudeBox = nullptr;
    QSpinBox* Adjust[day::kPrayerCount] = {};
    QSpinBox* HijriShift = nullptr;
    QCheckBox* HijriAtMaghrib = nullptr;
    QLabel* HijriToday = nullptr; // today's date with the shift shown

    // Group, quiet.
    QCheckBox* AutoGroup = nullptr;
    QSpinBox* MorningStart = nullptr;
    QSpinBox* MorningEnd = nullptr;
    QSpinBox* EveningStart = nullptr;
    QSpinBox* EveningEnd = nullptr;
    QCheckBox* Quiet = nullptr;
    QSpinBox* QuietBefore = nullptr;
    QSpinBox* QuietAfter = nullptr;

    // Adhan.
    QCheckBox* Notice = nullptr;
    QSpinBox* NoticeBefore = nullptr;
    QCheckBox* Sound = nullptr;
    QLineEdit* SoundFile = nullptr;
    Command* ChooseSound = nullptr;
    QLabel* NoAudio = nullptr;

private:
    QWidget* buildPlacePage();
    QWidget* buildCalcPage();
    QWidget* buildHijriPage();
    void updateHijriToday();
    QWidget* buildGroupPage();
    QWidget* buildAdhanPage();
    void showSettings(const day::DaySettings& s);
    void searchChanged(const QString& text);
    void placeEdited();
    void updatePlaceState();
    void updateMethodEntry();
    // The zone field shows a zone as a user reads it (توقيت الرياض (UTC+٣)); the id behind it.
    void showZone(const QByteArray& zone);
    QByteArray typedZone() const;
    // The first change of a field that shows the guess: the mark goes, the text stays.
    void endGuess();
    void probeAudio();
    // The typed place: nothing when every field is empty; false with a reason when invalid.
    bool typedPlace(std::optional<day::Location>& out, QString& error, QWidget*& fault) const;

    day::DaySettings m_loaded;
    QStringList m_problems;
    QString m_countryCode; // of the chosen city; typed coordinates have none
    // The coordinates as shown at load: unchanged text keeps the exact stored value.
    QString m_shownLatitude, m_shownLongitude;
    QByteArray m_shownZone;
    QString m_shownZoneText;
    // The fields show the place guessed from the system zone, marked, and no place is chosen.
    bool m_guessShown = false;
    bool m_fillingPlace = false;
    QVector<int> m_found;  // city indices behind the result rows
    // Loaded at the first search (or a zone typed as a city's name), gone with the dialog:
    // several megabytes the waiting program need not keep.
    const day::CityIndex& cities() const;
    mutable std::unique_ptr<day::CityIndex> m_cities;
    bool m_audioProbed = false;
};

} // namespace nudgewell
