/*
 * Builds the prayer-times page of the settings dialog as five sections in a tab widget, filled by
 * showSettings from the day settings file. The place section shows the saved location or, with
 * none saved, one guessed from the system zone and marked as a guess. Any edit ends the guess, and
 * typedPlace turns the fields back into a Location, reusing saved values wherever the shown text
 * is unchanged. collect lays every field onto a copy of the loaded settings, and save writes only
 * when they differ or the file held damaged values. The city index loads on first use, and static
 * hooks can replace the file dialog and the audio check.
 */
#include "reminder/settings/DayTab.h"

#include "common/Memory.h"
#include "common/Align.h"
#include "common/AppSetup.h"
#include "common/ClassicFont.h"
#include "common/LocaleDigits.h"
#include "common/NumberBox.h"
#include "common/Twips.h"
#include "common/ZoneId.h"
#include "reminder/button/Command.h"
#include "reminder/core/Clock.h"
#include "reminder/day/CityIndex.h"
#include "reminder/day/HijriDate.h"
#include "reminder/settings/PageParts.h"
#include "reminder/sound/SoundAccess.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimeZone>
#include <QVBoxLayout>
#include <cmath>

namespace nudgewell {

using namespace day;
using suite::tw;
using namespace pageparts;

namespace {

DayTab::FileChooser& fileChooser()
{
    // Empty until setFileChooser stores one; the Choose button then falls back to the file dialog.
    static DayTab::FileChooser chooser;
    return chooser;
}

DayTab::AudioProbe& audioProbe()
{
    // Empty until setAudioProbe stores one; probeAudio then falls back to machineHasAudio.
    static DayTab::AudioProbe probe;
    return probe;
}

QString chooseSoundWithDialog(const QString& current, QWidget* parent)
{
    // Starts in the folder of the current file; with none, an empty directory leaves the dialog at
    // its default. Cancelling returns an empty string, which the caller ignores.
    return QFileDialog::getOpenFileName(parent, QStringLiteral("اختيار صوت الأذان"),
                                        current.isEmpty() ? QString() : QFileInfo(current).absolutePath(),
                                        QStringLiteral("ملفات الصوت (*.mp3 *.ogg *.oga *.opus *.wav *.flac *.m4a);;كل الملفات (*)"));
}

bool machineHasAudio()
{
    // No sound API counts the same as no output device.
    soundaccess::Api* api = soundaccess::api();
    return api && api->hasAudioOutput();
}

// Either kind of digit and the Arabic decimal sign are read as typed.
bool parseNumber(const QString& text, double& out)
{
    bool ok = false;
    out = suite::westernDigits(text).trimmed().toDouble(&ok);
    return ok && std::isfinite(out);
}

// Four decimals in the locale's digits: 21.42248 shows as 21.4225. The same text is kept as the
// shown coordinate, so typedPlace can tell an untouched field.
QString coordinate(double v) { return suite::localDigits(QString::number(v, 'f', 4)); }

// Added to the place name while a guess is shown; endGuess strips it again.
const QString kGuessMark = QStringLiteral(" (تقديري)");

// The default suffix serves the minute fields; the hijri shift passes its own. Values set outside
// the range are clamped by the spin box.
QSpinBox* spin(QWidget* parent, int low, int high, const QString& name, const QString& suffix = QStringLiteral(" د"))
{
    auto* s = new suite::NumberBox(parent);
    s->setRange(low, high);
    s->setSuffix(suffix);
    s->setAccessibleName(name);
    s->setAlignment(Qt::AlignCenter);
    return s;
}

} // namespace

void DayTab::setFileChooser(FileChooser chooser) { fileChooser() = std::move(chooser); }
void DayTab::setAudioProbe(AudioProbe probe) { audioProbe() = std::move(probe); }

DayTab::DayTab(QWidget* parent) : QWidget(parent)
{
    setAccessibleName(QStringLiteral("مواقيت الصلاة"));
    auto* box = new QVBoxLayout(this);
    // The page shares the dialog's tab strip: its content starts below it.
    box->setContentsMargins(tw(120), tw(435), tw(120), tw(105));
    Pages = new QTabWidget(this);
    Pages->setAccessibleName(QStringLiteral("أقسام مواقيت الصلاة"));
    Pages->setUsesScrollButtons(true);
    // Its tab strip takes the focus; the frame around the sections is no stop of its own.
    Pages->setFocusPolicy(Qt::NoFocus);
    if (auto* stack = Pages->findChild<QStackedWidget*>()) stack->setAccessibleName(QStringLiteral("محتوى القسم"));
    box->addWidget(Pages);
    Pages->addTab(buildPlacePage(), QStringLiteral("المكان"));
    Pages->addTab(buildCalcPage(), QStringLiteral("الحساب"));
    Pages->addTab(buildHijriPage(), QStringLiteral("الهجري"));
    Pages->addTab(buildGroupPage(), QStringLiteral("الأذكار"));
    Pages->addTab(buildAdhanPage(), QStringLiteral("الأذان"));
    // Probing the audio device is deferred until the adhan section is first opened, and probeAudio
    // runs it only once.
    connect(Pages, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == kAdhanPage) probeAudio();
    });

    const DaySettingsFile::ReadResult read = DaySettingsFile::read();
    m_loaded = read.settings;
    // The problems are kept, not just shown: save then rewrites the file even when no value was
    // changed.
    m_problems = read.problems;
    showSettings(m_loaded);
    if (!m_problems.isEmpty()) {
        Problems->setText(QStringLiteral("في الملف prayer.txt قيم تالفة أُعيدت إلى أصلها، وتُصحَّح عند التطبيق: ")
                          + m_problems.join(QStringLiteral("، ")));
        Problems->setAccessibleName(Problems->text());
        Problems->show();
    }
}

DayTab::~DayTab()
{
    // The city list was many small allocations: give their pages back to the system.
    if (m_cities) {
        m_cities.reset();
        suite::giveBackFreeMemory();
    }
}

namespace {
QString& cityListOverride()
{
    static QString path;
    return path;
}
} // namespace

void DayTab::setCityListPath(const QString& path) { cityListOverride() = path; }

// Built on first use from a const method, through a mutable pointer. Searching, choosing a city
// and reading a typed zone all trigger it, and setCityListPath only has effect before that.
const CityIndex& DayTab::cities() const
{
    if (!m_cities)
        m_cities = std::make_unique<CityIndex>(cityListOverride().isEmpty() ? CityIndex::builtInPath()
                                                                             : cityListOverride());
    return *m_cities;
}

QWidget* DayTab::buildPlacePage()
{
    auto* p = new QWidget;
    QGridLayout* g = grid(p);
    Search = new QLineEdit(p);
    Search->setAccessibleName(QStringLiteral("البحث عن مدينة"));
    Search->setPlaceholderText(QStringLiteral("اكتب جزءاً من اسم المدينة"));
    Search->setClearButtonEnabled(true);
    g->addWidget(caption(QStringLiteral("البحث عن مدينة:"), Search, p), 0, 0);
    g->addWidget(Search, 0, 1, 1, 3);
    Results = new QListWidget(p);
    Results->setAccessibleName(QStringLiteral("المدن الموافقة"));
    // The list takes what the page leaves, so a note under it or the damaged-file message below
    // takes its room from the list, never from the rows beside it.
    Results->setMinimumHeight(tw(480));
    Results->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* resultsCaption = caption(QStringLiteral("النتائج:"), Results, p);
    resultsCaption->setAlignment(suite::rightAligned(Qt::AlignTop));
    g->addWidget(resultsCaption, 1, 0);
    g->addWidget(Results, 1, 1, 1, 3);
    SearchNote = new QLabel(p);
    SearchNote->setWordWrap(true);
    SearchNote->setAlignment(suite::rightAligned());
    setTextColor(SearchNote, 0x00000080u);
    SearchNote->hide();
    g->addWidget(SearchNote, 2, 0, 1, 4);

    PlaceName = new QLineEdit(p);
    PlaceName->setAccessibleName(QStringLiteral("اسم المكان"));
    g->addWidget(caption(QStringLiteral("اسم المكان:"), PlaceName, p), 3, 0);
    g->addWidget(PlaceName, 3, 1, 1, 3);
    Latitude = new QLineEdit(p);
    Latitude->setAccessibleName(QStringLiteral("خط العرض"));
    Latitude->setToolTip(suite::localDigits(QStringLiteral("بالدرجات، من −90 إلى 90، والشمال موجب")));
    // Left to right, so a minus sign stays in front of its digits.
    Latitude->setLayoutDirection(Qt::LeftToRight);
    g->addWidget(caption(QStringLiteral("خط العرض:"), Latitude, p), 4, 0);
    g->addWidget(Latitude, 4, 1);
    Longitude = new QLineEdit(p);
    Longitude->setAccessibleName(QStringLiteral("خط الطول"));
    Longitude->setToolTip(suite::localDigits(QStringLiteral("بالدرجات، من −180 إلى 180، والشرق موجب")));
    Longitude->setLayoutDirection(Qt::LeftToRight);
    for (QLineEdit* e : {Latitude, Longitude}) suite::showLocalDigits(e);
    g->addWidget(caption(QStringLiteral("خط الطول:"), Longitude, p), 4, 2);
    g->addWidget(Longitude, 4, 3);
    Zone = new QLineEdit(p);
    Zone->setAccessibleName(QStringLiteral("المنطقة الزمنية"));
    Zone->setToolTip(QStringLiteral("مدينة المنطقة مثل الرياض أو القاهرة، أو معرّفها مثل Asia/Riyadh"));
    g->addWidget(caption(QStringLiteral("المنطقة الزمنية:"), Zone, p), 5, 0);
    g->addWidget(Zone, 5, 1, 1, 3);

    PlaceState = new QLabel(p);
    PlaceState->setWordWrap(true);
    PlaceState->setAlignment(suite::rightAligned(Qt::AlignTop));
    g->addWidget(PlaceState, 6, 0, 1, 4);
    Problems = new QLabel(p);
    Problems->setWordWrap(true);
    Problems->setAlignment(suite::rightAligned(Qt::AlignTop));
    setTextColor(Problems, 0x000000C0u);
    Problems->hide();
    g->addWidget(Problems, 7, 0, 1, 4);
    g->setRowStretch(1, 1);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);

    connect(Search, &QLineEdit::textChanged, this, &DayTab::searchChanged);
    // Both activation and a click choose a city, so the keyboard and the mouse both work. A second
    // call for the same row only writes the same values again.
    connect(Results, &QListWidget::itemActivated, this, [this](QListWidgetItem* i) { chooseCity(Results->row(i)); });
    connect(Results, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) { chooseCity(Results->row(i)); });
    // Only typing by the user clears the country code, since setText does not emit textEdited. A
    // city's country then stops deciding the method once the zone is typed by hand.
    connect(Zone, &QLineEdit::textEdited, this, [this] { m_countryCode.clear(); });
    // A change of a field that shows the guess ends it: what they hold is now the user's.
    for (QLineEdit* e : {PlaceName, Latitude, Longitude, Zone})
        connect(e, &QLineEdit::textChanged, this, [this] {
            // showSettings fills these fields while showing a guess. Without this flag its own
            // setText calls would end the guess at once.
            if (!m_fillingPlace) endGuess();
        });
    // Connected after the guess handler, and slots run in connection order. Each change therefore
    // ends a guess first, and the state line then describes the fields as the user's.
    for (QLineEdit* e : {PlaceName, Latitude, Longitude, Zone}) connect(e, &QLineEdit::textChanged, this, &DayTab::placeEdited);
    return p;
}

QWidget* DayTab::buildCalcPage()
{
    auto* p = new QWidget;
    QGridLayout* g = grid(p);
    MethodBox = new QComboBox(p);
    MethodBox->setAccessibleName(QStringLiteral("طريقة الحساب"));
    // −1 stands for "by country"; collect turns any negative value into no method. The other items
    // carry their Method value.
    MethodBox->addItem(QStringLiteral("حسب البلد"), -1);
    for (Method m : allMethods()) MethodBox->addItem(methodTitle(m), int(m));
    g->addWidget(caption(QStringLiteral("طريقة الحساب:"), MethodBox, p), 0, 0);
    g->addWidget(MethodBox, 0, 1, 1, 3);
    AsrBox = new QComboBox(p);
    AsrBox->setAccessibleName(QStringLiteral("وقت العصر"));
    AsrBox->addItem(QStringLiteral("شافعي (ظل المثل)"), int(AsrRule::Shafii));
    AsrBox->addItem(QStringLiteral("حنفي (ظل المثلين)"), int(AsrRule::Hanafi));
    g->addWidget(caption(QStringLiteral("وقت العصر:"), AsrBox, p), 1, 0);
    g->addWidget(AsrBox, 1, 1, 1, 3);
    HighLatitudeBox = new QComboBox(p);
    HighLatitudeBox->setAccessibleName(QStringLiteral("العروض العالية"));
    // The titles are written with Arabic-Indic digits; the page writes the locale's.
    for (HighLatitudeRule r : allHighLatitudeRules())
        HighLatitudeBox->addItem(suite::localDigits(highLatitudeTitle(r)), int(r));
    g->addWidget(caption(QStringLiteral("العروض العالية:"), HighLatitudeBox, p), 2, 0);
    g->addWidget(HighLatitudeBox, 2, 1, 1, 3);

    auto* adjust = new QGroupBox(QStringLiteral("تعديل المواقيت بالدقائق"), p);
    adjust->setAccessibleName(adjust->title());
    QGridLayout* ag = grid(adjust);
    for (int i = 0; i < kPrayerCount; ++i) {
        const QString name = prayerName(Prayer(i));
        Adjust[i] = spin(adjust, -30, 30, QStringLiteral("تعديل %1 بالدقائق").arg(name));
        // Two prayers per grid row: row i/2, caption in column (i%2)*2, spin box next to it.
        // Prayer 3, for example, goes to row 1, columns 2 and 3.
        ag->addWidget(caption(name + QLatin1Char(':'), Adjust[i], adjust), i / 2, (i % 2) * 2);
        ag->addWidget(Adjust[i], i / 2, (i % 2) * 2 + 1);
    }
    g->addWidget(adjust, 3, 0, 1, 4);

    g->setRowStretch(4, 1);
    g->setColumnStretch(1, 1);
    return p;
}

QWidget* DayTab::buildHijriPage()
{
    auto* p = new QWidget;
    QGridLayout* g = grid(p);
    HijriShift = spin(p, -2, 2, QStringLiteral("تعديل التاريخ الهجري بالأيام"), QStringLiteral(" يوم"));
    g->addWidget(caption(QStringLiteral("تعديل بالأيام:"), HijriShift, p), 0, 0);
    g->addWidget(HijriShift, 0, 1);
    HijriAtMaghrib = check(QStringLiteral("يبدأ اليوم الهجري عند المغرب"), p);
    g->addWidget(HijriAtMaghrib, 1, 0, 1, 3);
    HijriToday = new QLabel(p);
    HijriToday->setAlignment(suite::rightAligned());
    setTextColor(HijriToday, 0x00800000u);
    g->addWidget(HijriToday, 2, 0, 1, 3);
    auto* note = new QLabel(QStringLiteral("يتبع التاريخ تقويم أم القرى؛ عدّله بيوم أو يومين إن خالف رؤية الهلال في بلدك."), p);
    note->setAccessibleName(note->text());
    note->setWordWrap(true);
    note->setAlignment(suite::rightAligned(Qt::AlignTop));
    g->addWidget(note, 3, 0, 1, 3);
    g->setRowStretch(4, 1);
    g->setColumnStretch(2, 1);
    // The preview follows the spin box as it changes, before anything is saved.
    connect(HijriShift, &QSpinBox::valueChanged, this, &DayTab::updateHijriToday);
    return p;
}

void DayTab::updateHijriToday()
{
    // Today in the system zone, shifted by the spin box's current value; the maghrib option is not
    // applied to this preview.
    const QDate today = wallClockUtc().toTimeZone(systemZone()).date();
    const QString text = suite::localDigits(QStringLiteral("اليوم: %1").arg(formatHijri(hijriFromGregorian(today, HijriShift->value()))));
    HijriToday->setText(text);
    HijriToday->setAccessibleName(text);
}

QWidget* DayTab::buildGroupPage()
{
    auto* p = new QWidget;
    QGridLayout* g = grid(p);
    AutoGroup = check(QStringLiteral("تتبع مجموعة الأذكار أوقات الصلاة"), p);
    g->addWidget(AutoGroup, 0, 0, 1, 2);

    auto* bounds = new QGroupBox(QStringLiteral("حدود المجموعات بالدقائق"), p);
    bounds->setAccessibleName(bounds->title());
    QGridLayout* bg = grid(bounds);
    // One table row per bound holds the address of the member to fill, so one loop builds all four
    // spin boxes with the same ±120 range.
    const struct {
        QSpinBox** box;
        const char* caption;
        const char* name;
    } rows[] = {
        {&MorningStart, "بدء أذكار الصباح بعد الفجر:", "بدء أذكار الصباح بعد الفجر بالدقائق"},
        {&MorningEnd, "انتهاؤها بعد الظهر:", "انتهاء أذكار الصباح بعد الظهر بالدقائق"},
        {&EveningStart, "بدء أذكار المساء بعد العصر:", "بدء أذكار المساء بعد العصر بالدقائق"},
        {&EveningEnd, "انتهاؤها بعد العشاء:", "انتهاء أذكار المساء بعد العشاء بالدقائق"},
    };
    int r = 0;
    for (const auto& row : rows) {
        *row.box = spin(bounds, -120, 120, QString::fromUtf8(row.name));
        bg->addWidget(caption(QString::fromUtf8(row.caption), *row.box, bounds), r, 0);
        bg->addWidget(*row.box, r, 1);
        ++r;
    }
    g->addWidget(bounds, 1, 0, 1, 2);
    auto* note = new QLabel(QStringLiteral("أذكار الصباح من الفجر إلى الظهر، وأذكار المساء من العصر إلى العشاء، "
                                           "والأذكار المدمجة فيما سوى ذلك."), p);
    note->setAccessibleName(note->text());
    note->setWordWrap(true);
    note->setAlignment(suite::rightAligned(Qt::AlignTop));
    g->addWidget(note, 2, 0, 1, 2);
    g->setRowStretch(3, 1);
    return p;
}

QWidget* DayTab::buildAdhanPage()
{
    auto* p = new QWidget;
    QGridLayout* g = grid(p);
    auto* quiet = new QGroupBox(QStringLiteral("الهدوء وقت الصلاة"), p);
    quiet->setAccessibleName(quiet->title());
    QGridLayout* qg = grid(quiet);
    Quiet = check(QStringLiteral("لا تذكير وقت الصلاة"), quiet);
    qg->addWidget(Quiet, 0, 0, 1, 4);
    QuietBefore = spin(quiet, 0, 60, QStringLiteral("الهدوء قبل الأذان بالدقائق"));
    qg->addWidget(caption(QStringLiteral("قبل الأذان:"), QuietBefore, quiet), 1, 0);
    qg->addWidget(QuietBefore, 1, 1);
    QuietAfter = spin(quiet, 0, 60, QStringLiteral("الهدوء بعد الأذان بالدقائق"));
    qg->addWidget(caption(QStringLiteral("بعده:"), QuietAfter, quiet), 1, 2);
    qg->addWidget(QuietAfter, 1, 3);
    g->addWidget(quiet, 0, 0, 1, 3);

    // Turned on, it offers the usual span: from the adhan to a quarter of an hour after it.
    connect(Quiet, &QCheckBox::clicked, this, [this](bool on) {
        if (on) {
            QuietBefore->setValue(0);
            QuietAfter->setValue(15);
        }
    });
    connect(Quiet, &QCheckBox::toggled, this, [this](bool on) {
        QuietBefore->setEnabled(on);
        QuietAfter->setEnabled(on);
    });
    Notice = check(QStringLiteral("نافذة تنبيه عند الأذان"), p);
    g->addWidget(Notice, 1, 0, 1, 3);
    NoticeBefore = spin(p, 0, 60, QStringLiteral("تنبيه قبل الأذان بالدقائق"));
    // At 0 the box shows a word instead of the number.
    NoticeBefore->setSpecialValueText(QStringLiteral("بلا"));
    g->addWidget(caption(QStringLiteral("تنبيه قبل الأذان:"), NoticeBefore, p), 2, 0);
    g->addWidget(NoticeBefore, 2, 1);
    Sound = check(QStringLiteral("صوت عند الأذان"), p);
    g->addWidget(Sound, 3, 0, 1, 3);
    SoundFile = new QLineEdit(p);
    SoundFile->setAccessibleName(QStringLiteral("ملف صوت الأذان"));
    g->addWidget(caption(QStringLiteral("ملف الصوت:"), SoundFile, p), 4, 0);
    g->addWidget(SoundFile, 4, 1);
    ChooseSound = new Command(p);
    ChooseSound->setFont(suite::classicFont());
    ChooseSound->setForeColor(0);
    ChooseSound->setCaption(QStringLiteral("اختيار..."));
    ChooseSound->setAccessibleName(QStringLiteral("اختيار ملف صوت الأذان"));
    ChooseSound->setFixedSize(suite::twSize(975, 345));
    g->addWidget(ChooseSound, 4, 2);
    NoAudio = new QLabel(QStringLiteral("لا يوجد جهاز لإخراج الصوت"), p);
    NoAudio->setAccessibleName(NoAudio->text());
    NoAudio->setAlignment(suite::rightAligned());
    setTextColor(NoAudio, 0x000000C0u);
    NoAudio->hide();
    g->addWidget(NoAudio, 5, 0, 1, 3);
    g->setRowStretch(6, 1);
    g->setColumnStretch(1, 1);

    connect(ChooseSound, &Command::Click, this, [this] {
        // A stored chooser wins over the dialog. A chosen file also ticks Sound, whose toggled
        // handler enables the file field and button.
        FileChooser chooser = fileChooser() ? fileChooser() : FileChooser(chooseSoundWithDialog);
        const QString chosen = chooser(SoundFile->text(), this);
        if (chosen.isEmpty()) return;
        SoundFile->setText(chosen);
        Sound->setChecked(true);
    });
    connect(Sound, &QCheckBox::toggled, this, [this](bool on) {
        SoundFile->setEnabled(on);
        ChooseSound->setEnabled(on);
    });
    return p;
}

void DayTab::probeAudio()
{
    if (m_audioProbed) return;
    m_audioProbed = true;
    // The note shows only when no output is found; m_audioProbed keeps later visits from probing
    // again.
    const bool audio = audioProbe() ? audioProbe()() : machineHasAudio();
    NoAudio->setVisible(!audio);
}

void DayTab::showSettings(const DaySettings& s)
{
    // Until the user chooses, the fields show the place guessed from the system zone.
    std::optional<Location> shown = s.location;
    if (!shown) shown = guessFromZone(systemZoneId());
    if (shown) {
        const Location& l = *shown;
        m_fillingPlace = true;
        // A guess is shown only when the file holds no location. The guard flag stops the setText
        // calls below from ending it.
        m_guessShown = !s.location;
        PlaceName->setText(m_guessShown ? l.name + kGuessMark : l.name);
        m_shownLatitude = coordinate(l.latitude);
        m_shownLongitude = coordinate(l.longitude);
        Latitude->setText(m_shownLatitude);
        Longitude->setText(m_shownLongitude);
        showZone(l.zone);
        m_countryCode = l.countryCode;
        m_fillingPlace = false;
    }
    // No saved method selects the by-country item at index 0.
    MethodBox->setCurrentIndex(s.method ? MethodBox->findData(int(*s.method)) : 0);
    AsrBox->setCurrentIndex(AsrBox->findData(int(s.asr)));
    HighLatitudeBox->setCurrentIndex(HighLatitudeBox->findData(int(s.highLatitude)));
    for (int i = 0; i < kPrayerCount; ++i) Adjust[i]->setValue(s.adjust[i]);
    HijriShift->setValue(s.hijriShift);
    HijriAtMaghrib->setChecked(s.hijriAtMaghrib);
    updateHijriToday();
    AutoGroup->setChecked(s.autoGroup);
    MorningStart->setValue(s.morningStart);
    MorningEnd->setValue(s.morningEnd);
    EveningStart->setValue(s.eveningStart);
    EveningEnd->setValue(s.eveningEnd);
    Quiet->setChecked(s.quiet);
    QuietBefore->setValue(s.quietBefore);
    QuietAfter->setValue(s.quietAfter);
    // Set directly, because toggled fires only on a change. Loading quiet off into an already
    // unchecked box emits nothing, and the spin boxes would stay enabled.
    QuietBefore->setEnabled(s.quiet);
    QuietAfter->setEnabled(s.quiet);
    Notice->setChecked(s.adhanNotice);
    NoticeBefore->setValue(s.noticeBefore);
    Sound->setChecked(s.adhanSound);
    SoundFile->setText(s.soundFile);
    SoundFile->setEnabled(s.adhanSound);
    ChooseSound->setEnabled(s.adhanSound);
    // Called explicitly, because with no location and no guess no field changes and nothing else
    // would write the state line. The method entry needs the country code set above.
    updatePlaceState();
    updateMethodEntry();
}

void DayTab::searchChanged(const QString& text)
{
    Results->clear();
    m_found.clear();
    // A blank search clears the list without building the city index.
    if (text.trimmed().isEmpty()) {
        SearchNote->hide();
        return;
    }
    const CityIndex& index = cities();
    // An index that could not be read leaves coordinates and zone to be typed by hand.
    if (index.isEmpty()) {
        SearchNote->setText(QStringLiteral("قائمة المدن غير متوفرة؛ اكتب خط العرض وخط الطول والمنطقة الزمنية بنفسك."));
        SearchNote->setAccessibleName(SearchNote->text());
        SearchNote->show();
        return;
    }
    m_found = index.search(text);
    // m_found holds index positions in list order, so list row i is city m_found[i]; both are
    // cleared together above to keep that pairing.
    for (int i : std::as_const(m_found)) Results->addItem(index.city(i).label());
    SearchNote->setVisible(m_found.isEmpty());
    if (m_found.isEmpty()) {
        SearchNote->setText(QStringLiteral("لا توجد مدينة بهذا الاسم؛ جرّب اسماً آخر أو اكتب الإحداثيات."));
        SearchNote->setAccessibleName(SearchNote->text());
    }
}

void DayTab::chooseCity(int row)
{
    // A row outside the current results is ignored.
    if (row < 0 || row >= m_found.size()) return;
    const City& c = cities().city(m_found.at(row));
    const Location l = c.location();
    // Cleared before the fields change, so endGuess returns at once and leaves the city's label
    // alone. The country code comes first too, so placeEdited, run by each setText, already sees
    // it.
    m_guessShown = false;
    m_countryCode = l.countryCode;
    PlaceName->setText(c.label());
    Latitude->setText(coordinate(l.latitude));
    Longitude->setText(coordinate(l.longitude));
    showZone(l.zone);
    updatePlaceState();
    updateMethodEntry();
}

void DayTab::showZone(const QByteArray& zone)
{
    // The zone id and its label are both remembered, so typedZone returns the exact id while the
    // label is untouched.
    m_shownZone = zone;
    m_shownZoneText = suite::localDigits(zoneLabel(zone, wallClockUtc()));
    Zone->setText(m_shownZoneText);
}

QByteArray DayTab::typedZone() const
{
    const QString text = Zone->text().trimmed();
    // An unchanged label returns the stored id. Other text is resolved by zoneFromText with the
    // city index, which builds the index.
    if (!m_shownZone.isEmpty() && text == m_shownZoneText.trimmed()) return m_shownZone;
    return zoneFromText(text, &cities());
}

void DayTab::endGuess()
{
    // endGuess's own setText fires textChanged again, and the cleared flag makes that second call
    // return here.
    if (!m_guessShown) return;
    m_guessShown = false;
    const QString name = PlaceName->text();
    if (name.endsWith(kGuessMark)) {
        const int at = PlaceName->cursorPosition();
        // Only the mark is removed; the cursor stays where it was, clamped to the shorter text.
        PlaceName->setText(name.chopped(kGuessMark.size()));
        PlaceName->setCursorPosition(qMin(at, int(PlaceName->text().size())));
    }
    updatePlaceState();
}

void DayTab::placeEdited()
{
    updatePlaceState();
    updateMethodEntry();
}

bool DayTab::typedPlace(std::optional<Location>& out, QString& error, QWidget*& fault) const
{
    // false means error and fault describe the problem. true with out empty means no place is
    // chosen, so the times follow the system zone.
    out.reset();
    // The guess shown is no choice: the times stay a guess that follows the system zone.
    if (m_guessShown) return true;
    const QString lat = Latitude->text().trimmed();
    const QString lon = Longitude->text().trimmed();
    const QString zone = Zone->text().trimmed();
    // With all three blank a typed name alone chooses nothing.
    if (lat.isEmpty() && lon.isEmpty() && zone.isEmpty()) return true;
    Location l;
    // An untouched field keeps the saved value, not its rounded text. 21.42248 shows as 21.4225,
    // and re-reading that would change the file on every save.
    if (m_loaded.location && lat == m_shownLatitude) l.latitude = m_loaded.location->latitude;
    else if (!parseNumber(lat, l.latitude) || l.latitude < -90 || l.latitude > 90) {
        error = suite::localDigits(QStringLiteral("خط العرض يجب أن يكون عدداً من −90 إلى 90."));
        fault = Latitude;
        return false;
    }
    if (m_loaded.location && lon == m_shownLongitude) l.longitude = m_loaded.location->longitude;
    else if (!parseNumber(lon, l.longitude) || l.longitude < -180 || l.longitude > 180) {
        error = suite::localDigits(QStringLiteral("خط الطول يجب أن يكون عدداً من −180 إلى 180."));
        fault = Longitude;
        return false;
    }
    l.zone = typedZone();
    // The zone must resolve, whether taken from the label or from the typed text.
    if (!suite::zoneFromId(l.zone).isValid()) {
        error = QStringLiteral("المنطقة الزمنية غير معروفة؛ اكتب مدينتها مثل الرياض، أو معرّفها مثل Asia/Riyadh.");
        fault = Zone;
        return false;
    }
    l.name = PlaceName->text().trimmed();
    // A blank name becomes the coordinates in Western digits with four decimals.
    if (l.name.isEmpty()) l.name = QStringLiteral("%1، %2").arg(QString::number(l.latitude, 'f', 4), QString::number(l.longitude, 'f', 4));
    l.countryCode = m_countryCode;
    l.guessed = false;
    out = l;
    return true;
}

void DayTab::updatePlaceState()
{
    std::optional<Location> place;
    QString error;
    QWidget* fault = nullptr;
    QString text;
    quint32 colour = 0x00006000u;
    // Four outcomes, each with its own colour: an error, a chosen place, a guess from the system
    // zone, or no place at all.
    if (!typedPlace(place, error, fault)) {
        text = error;
        colour = 0x000000C0u;
    } else if (place) {
        text = QStringLiteral("المكان المعتمد: %1").arg(place->name);
    } else if (const std::optional<Location> guess = guessFromZone(systemZoneId())) {
        // The guess stays while the fields show it; empty fields say the same.
        text = QStringLiteral("لم تعتمد مكاناً بعد، فالمواقيت تقديرية لـ«%1» من المنطقة الزمنية للجهاز. "
                              "ابحث عن مدينتك لاعتمادها.").arg(guess->name);
        colour = 0x00005090u;
    } else {
        text = QStringLiteral("لم يُحدَّد مكان، فلا تُعرف مواقيت الصلاة: ابحث عن مدينتك أو اكتب إحداثياتها.");
        colour = 0x000000C0u;
    }
    PlaceState->setText(text);
    PlaceState->setAccessibleName(text);
    setTextColor(PlaceState, colour);
}

void DayTab::updateMethodEntry()
{
    // The by-country item names the method only when a zone is shown and a country code is known.
    // Typing in the zone clears the code, and the plain title returns.
    const QString code = Zone->text().trimmed().isEmpty() ? QString() : m_countryCode;
    MethodBox->setItemText(0, code.isEmpty() ? QStringLiteral("حسب البلد")
                                             : QStringLiteral("حسب البلد: %1").arg(methodTitle(defaultMethodForCountry(code))));
}

bool DayTab::collect(DaySettings& s, QString& error)
{
    std::optional<Location> place;
    QWidget* fault = nullptr;
    // On a fault the page switches to the faulty section and focuses the field, so the caller only
    // needs to show the error.
    if (!typedPlace(place, error, fault)) {
        Pages->setCurrentIndex(0);
        if (fault) fault->setFocus();
        return false;
    }
    if (Sound->isChecked() && SoundFile->text().trimmed().isEmpty()) {
        error = QStringLiteral("اختر ملف صوت الأذان، أو ألغِ اختيار الصوت.");
        Pages->setCurrentIndex(kAdhanPage);
        SoundFile->setFocus();
        return false;
    }
    // Starting from the loaded settings keeps any value this page has no field for.
    s = m_loaded;
    s.location = place;
    const int method = MethodBox->currentData().toInt();
    s.method = method < 0 ? std::nullopt : std::optional<Method>(Method(method));
    s.asr = AsrRule(AsrBox->currentData().toInt());
    s.highLatitude = HighLatitudeRule(HighLatitudeBox->currentData().toInt());
    for (int i = 0; i < kPrayerCount; ++i) s.adjust[i] = Adjust[i]->value();
    s.hijriShift = HijriShift->value();
    s.hijriAtMaghrib = HijriAtMaghrib->isChecked();
    s.autoGroup = AutoGroup->isChecked();
    s.morningStart = MorningStart->value();
    s.morningEnd = MorningEnd->value();
    s.eveningStart = EveningStart->value();
    s.eveningEnd = EveningEnd->value();
    s.quiet = Quiet->isChecked();
    s.quietBefore = QuietBefore->value();
    s.quietAfter = QuietAfter->value();
    s.adhanNotice = Notice->isChecked();
    s.noticeBefore = NoticeBefore->value();
    s.adhanSound = Sound->isChecked();
    s.soundFile = SoundFile->text().trimmed();
    return true;
}

bool DayTab::save(QString& error, bool& written)
{
    // A failure also returns false; true with written false means there was nothing to write.
    written = false;
    DaySettings s;
    if (!collect(s, error)) return false;
    // Unchanged and sound: a user who never looked at the page gets no new file.
    if (s == m_loaded && m_problems.isEmpty()) return true;
    if (!DaySettingsFile::write(s)) {
        error = QStringLiteral("تعذر حفظ إعدادات مواقيت الصلاة في الملف prayer.txt.");
        return false;
    }
    written = true;
    // The saved values become the new base, so saving again without changes writes nothing.
    m_loaded = s;
    m_problems.clear();
    return true;
}

} // namespace nudgewell
