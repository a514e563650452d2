#include "reminder/settings/ScreenTab.h"

#include "common/Twips.h"
#include "reminder/core/ReminderRoute.h"
#include "reminder/platform/DesktopQuietWatch.h"
#include "reminder/platform/NotifyRoute.h"
#include "reminder/popup/PopupScreen.h"
#include "reminder/settings/PageParts.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace nudgewell {

using namespace pageparts;
using suite::tw;

namespace {

QRadioButton* radio(const QString& text, QWidget* parent)
{
    auto* r = new QRadioButton(text, parent);
    r->setAccessibleName(text);
    return r;
}

} // namespace

ScreenTab::ScreenTab(QWidget* parent) : QWidget(parent)
{
    setAccessibleName(QStringLiteral("الشاشة"));
    auto* box = new QVBoxLayout(this);
    // The page shares the dialog's tab strip: its content starts below it.
    box->setContentsMargins(tw(120), tw(435), tw(120), tw(105));
    box->setSpacing(tw(60));

    auto* holds = new QGroupBox(QStringLiteral("إيقاف التذكير تلقائياً"), this);
    holds->setAccessibleName(holds->title());
    QGridLayout* hg = grid(holds);
    HoldFullScreen = check(QStringLiteral("ما دامت نافذة تملأ الشاشة"), holds);
    HoldDoNotDisturb = check(QStringLiteral("ما دام سطح المكتب في وضع «عدم الإزعاج»"), holds);
    HoldSession = check(QStringLiteral("ما دام مقطع مرئي أو عرض تقديمي يعمل"), holds);
    SnoozeMenu = check(QStringLiteral("«إيقاف مؤقت» في قائمة أيقونة البرنامج"), holds);
    hg->addWidget(HoldFullScreen, 0, 0);
    hg->addWidget(HoldDoNotDisturb, 1, 0);
    hg->addWidget(HoldSession, 2, 0);
    hg->addWidget(SnoozeMenu, 3, 0);
    box->addWidget(holds);
    // What this platform cannot read is not offered (Windows says nothing of films playing, nor
    // of Focus assist). A choice not offered keeps its stored value.
    const DesktopQuietWatch::Sources offered = DesktopQuietWatch::readableSources();
    HoldDoNotDisturb->setVisible(offered.testFlag(DesktopQuietWatch::DoNotDisturb));
    HoldSession->setVisible(offered.testFlag(DesktopQuietWatch::SessionInhibitors));

    auto* where = new QGroupBox(QStringLiteral("شاشة التذكير"), this);
    where->setAccessibleName(where->title());
    QGridLayout* wg = grid(where);
    ScreenPrimary = radio(QStringLiteral("الشاشة الرئيسية"), where);
    ScreenPointer = radio(QStringLiteral("الشاشة التي عليها مؤشر الفأرة"), where);
    ScreenNamed = radio(QStringLiteral("هذه الشاشة:"), where);
    ScreenList = new QComboBox(where);
    ScreenList->setAccessibleName(QStringLiteral("الشاشة المختارة"));
    auto* screens = new QButtonGroup(where);
    for (QRadioButton* r : {ScreenPrimary, ScreenPointer, ScreenNamed}) screens->addButton(r);
    // The list has a row of its own under its caption, wide enough for a screen's name, size and
    // rank; the two short choices share a row, so the page keeps its height.
    wg->addWidget(ScreenPrimary, 0, 0, 1, 2);
    wg->addWidget(ScreenPointer, 0, 2);
    wg->addWidget(ScreenNamed, 1, 0, 1, 3);
    wg->addWidget(ScreenList, 2, 1, 1, 2);
    wg->setColumnMinimumWidth(0, style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth)
                                     + style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing));
    wg->setColumnStretch(2, 1);
    box->addWidget(where);
    connect(ScreenNamed, &QRadioButton::toggled, ScreenList, &QComboBox::setEnabled);
    // Choosing a screen in the list means that screen.
    connect(ScreenList, &QComboBox::activated, this, [this] { ScreenNamed->setChecked(true); });

    auto* route = new QGroupBox(QStringLiteral("طريقة العرض"), this);
    route->setAccessibleName(route->title());
    QGridLayout* rg = grid(route);
    RoutePopup = radio(QStringLiteral("نافذة التذكير"), route);
    RouteNotifications = radio(QStringLiteral("إشعارات سطح المكتب"), route);
    auto* routes = new QButtonGroup(route);
    routes->addButton(RoutePopup);
    routes->addButton(RouteNotifications);
    rg->addWidget(RoutePopup, 0, 0);
    rg->addWidget(RouteNotifications, 0, 1);
    RouteNote = note(QString(), route);
    RouteNote->hide();
    rg->addWidget(RouteNote, 1, 0, 1, 2);
    box->addWidget(route);
    // Without a notification service on the platform there is one way, and nothing to choose.
    route->setVisible(NotifyRoute::platformOffersService());
    if (!ReminderRoute::popupPlaceable(ReminderRoute::platformName())) {
        // The compositor places windows itself: only the notifications reach the screen's corner.
        RoutePopup->setEnabled(false);
        RouteNote->setText(QStringLiteral("هذه الجلسة لا تسمح بوضع نافذة التذكير في ركن الشاشة، فيصل التذكير "
                                          "إشعاراتٍ من سطح المكتب."));
        RouteNote->setAccessibleName(RouteNote->text());
        RouteNote->show();
    }

    Problems = note(QString(), this);
    setTextColor(Problems, 0x000000C0u);
    Problems->hide();
    box->addWidget(Problems);
    box->addStretch(1);

    const ScreenSettingsFile::ReadResult read = ScreenSettingsFile::read();
    m_loaded = read.settings;
    m_problems = read.problems;
    showSettings(m_loaded);
    if (!m_problems.isEmpty()) {
        Problems->setText(QStringLiteral("في الملف screen.txt قيم تالفة أُعيدت إلى أصلها، وتُصحَّح عند التطبيق: ")
                          + m_problems.join(QStringLiteral("، ")));
        Problems->setAccessibleName(Problems->text());
        Problems->show();
    }

    // Screens plugged in or out while the dialog is open.
    auto refill = [this] { fillScreens(ScreenList->currentData().toString()); };
    connect(qApp, &QGuiApplication::screenAdded, this, refill);
    connect(qApp, &QGuiApplication::screenRemoved, this, refill);
}

void ScreenTab::fillScreens(const QString& chosen)
{
    ScreenList->clear();
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (QScreen* s : screens) ScreenList->addItem(PopupScreen::title(s), s->name());
    if (!chosen.isEmpty() && ScreenList->findData(chosen) < 0) ScreenList->addItem(PopupScreen::absentTitle(chosen), chosen);
    const int at = ScreenList->findData(chosen);
    ScreenList->setCurrentIndex(at >= 0 ? at : 0);
}

void ScreenTab::showSettings(const ScreenSettings& s)
{
    HoldFullScreen->setChecked(s.holdFullScreen);
    HoldDoNotDisturb->setChecked(s.holdDoNotDisturb);
    HoldSession->setChecked(s.holdSessionInhibitors);
    SnoozeMenu->setChecked(s.snoozeMenu);
    fillScreens(s.screenName);
    ScreenPrimary->setChecked(s.screen == ScreenSettings::Screen::Primary);
    ScreenPointer->setChecked(s.screen == ScreenSettings::Screen::UnderPointer);
    ScreenNamed->setChecked(s.screen == ScreenSettings::Screen::Named);
    ScreenList->setEnabled(ScreenNamed->isChecked());
    const bool notifications =
        s.route == ScreenSettings::Route::Notifications || !RoutePopup->isEnabled();
    RouteNotifications->setChecked(notifications);
    RoutePopup->setChecked(!notifications);
}

ScreenSettings ScreenTab::collect() const
{
    ScreenSettings s;
    s.holdFullScreen = HoldFullScreen->isChecked();
    s.holdDoNotDisturb = HoldDoNotDisturb->isChecked();
    s.holdSessionInhibitors = HoldSession->isChecked();
    s.snoozeMenu = SnoozeMenu->isChecked();
    if (ScreenPointer->isChecked()) s.screen = ScreenSettings::Screen::UnderPointer;
    const QString name = ScreenList->currentData().toString();
    if (ScreenNamed->isChecked() && !name.isEmpty()) {
        s.screen = ScreenSettings::Screen::Named;
        s.screenName = name;
    }
    // Where the popup cannot be chosen the user's stored wish stays as it was.
    if (RoutePopup->isEnabled() && NotifyRoute::platformOffersService())
        s.route = RouteNotifications->isChecked() ? ScreenSettings::Route::Notifications : ScreenSettings::Route::Popup;
    else
        s.route = m_loaded.route;
    return s;
}

bool ScreenTab::save(QString& error, bool& written)
{
    written = false;
    const ScreenSettings s = collect();
    // Unchanged and sound: a user who never looked at the page gets no new file.
    if (s == m_loaded && m_problems.isEmpty()) return true;
    if (!ScreenSettingsFile::write(s)) {
        error = QStringLiteral("تعذر حفظ إعدادات الشاشة في الملف screen.txt.");
        return false;
    }
    written = true;
    m_loaded = s;
    m_problems.clear();
    return true;
}

} // namespace nudgewell
