#include "reminder/phrases/Form4.h"

#include "common/Accessible.h"
#include "common/AppSetup.h"
#include "common/ClassicFont.h"
#include "common/LocaleDigits.h"
#include "common/MsgBox.h"
#include "common/PasteGuard.h"
#include "common/Twips.h"
#include "reminder/button/Command.h"
#include "reminder/core/Adodc.h"
#include "reminder/core/Clock.h"
#include "reminder/phrases/BoundText.h"
#include "reminder/phrases/Modal.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTextDocument>
#include <QTextOption>

namespace nudgewell {

namespace {

QPointer<Form4> g_loaded;
bool g_createdInRun = false;

const QString kPromptDefault = QStringLiteral("التعديل والاضافة :");
const QString kPromptAdd = QStringLiteral("ادخل العبارة المراد اضافتها الى البرنامج هنا : ");
const QString kPromptEdit = QStringLiteral("التعديل");

QLabel* label(QWidget* parent, const QString& text, int x, int y, int w, int h, bool transparent)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(suite::twRect(x, y, w, h));
    // Right in the window, not "trailing" (which right-to-left would turn to the left).
    l->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    l->setLayoutDirection(Qt::RightToLeft);
    if (transparent) l->setAttribute(Qt::WA_TranslucentBackground);
    return l;
}

// Arabic faces run wider than the classic one the layout was drawn for: the font is made
// just small enough for the text to keep within room pixels.
void fitText(QLabel* l, int room)
{
    QFont f = l->font();
    while (f.pointSizeF() > 6.5 && QFontMetrics(f).horizontalAdvance(l->text()) > room)
        f.setPointSizeF(f.pointSizeF() - 0.25);
    l->setFont(f);
}

// Each phrase on one line of the list; its line breaks stay in the entry's text.
class OneLineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant& value, const QLocale&) const override
    {
        // Only the beginning is laid out, so a row of megabytes costs what a short one does.
        const QString full = value.toString();
        QString t = full.left(kLaidOut);
        if (t.size() < full.size()) {
            if (t.back().isHighSurrogate()) t.chop(1);
            t += QChar(0x2026);
        }
        t.replace(QLatin1Char('\r'), QLatin1Char(' '));
        t.replace(QLatin1Char('\n'), QLatin1Char(' '));
        return t;
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // A row is as wide as the list, whatever its phrase: a long one is cut to fit (see paint),
        // never laid out at full length, which would scroll the list sideways.
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        s.setWidth(0);
        return s;
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        const QWidget* w = option.widget;
        QStyle* st = w ? w->style() : QApplication::style();
        const int room = st->subElementRect(QStyle::SE_ItemViewItemText, &o, w).width()
            - 2 * (st->pixelMetric(QStyle::PM_FocusFrameHMargin, &o, w) + 1);
        o.text = Form4::rowText(o.text, o.font, room);
        o.textElideMode = Qt::ElideNone;
        st->drawControl(QStyle::CE_ItemViewItem, &o, painter, w);
    }

    static constexpr int kLaidOut = 500;
};

} // namespace

Form4::Form4(Adodc* adodc, std::function<void()> refill, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                          | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_adodc(adodc), m_refill(std::move(refill))
{
    buildUi();
    m_bind = new BoundText(Text1, QStringLiteral("thkr"), this);

    Timer1 = new ClockTimer(this);
    Timer1->setInterval(100);
    Timer1->setSingleShot(true);
    connect(Timer1, &ClockTimer::timeout, this, &Form4::Timer1_Timer);
    Timer1->start();

    // Load.
    if (!Reload()) report(Action::Read);
    if (!g_createdInRun) {
        g_createdInRun = true;
        if (List1->count() == 0) {
            Command3->setEnabled(false);
            Command4->setEnabled(false);
        }
    }
}

Form4::~Form4()
{
    if (g_loaded == this) g_loaded = nullptr;
}

Form4* Form4::instance(Adodc* adodc, std::function<void()> refill, QWidget* parent)
{
    if (!g_loaded) g_loaded = new Form4(adodc, std::move(refill), parent);
    return g_loaded;
}

Form4* Form4::loaded() { return g_loaded; }

void Form4::resetRun() { g_createdInRun = false; }

void Form4::buildUi()
{
    setWindowTitle(QStringLiteral("الاضافة والتعديل"));
    setAccessibleName(windowTitle());
    setLayoutDirection(Qt::RightToLeft);
    setFont(suite::classicFont());
    setAutoFillBackground(true);
    {
        QPalette pal = palette();
        pal.setColor(QPalette::Window, cmdface::ToQColor(0x80000016u));
        setPalette(pal);
    }
    setFixedWidth(suite::tw(4515));
    setFixedHeight(suite::tw(2685));
    m_heightTw = 2685 + kNonClientTwips;
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect a = s->availableGeometry();
        move(a.center() - QPoint(width() / 2, suite::tw(m_heightTw) / 2));
    }

    auto button = [this](const QString& caption, int x, int y, int w, int h, quint32 fore) {
        auto* b = new Command(this);
        b->setGeometry(suite::twRect(x, y, w, h));
        b->setFont(suite::classicFont());
        b->setBackColor(0x00FFC0C0u);
        b->setFocusColor(0x00E1A2A2u);
        b->setForeColor(fore);
        b->setCaption(caption);
        b->setAccessibleName(caption);
        return b;
    };
    Command2 = button(QStringLiteral("الإضافة"), 2940, 120, 1395, 975, 0);
    Command3 = button(QStringLiteral("التعديل"), 1560, 120, 1395, 975, 0);
    Command4 = button(QStringLiteral("الحذف"), 240, 120, 1335, 975, 0);
    for (Command* b : {Command2, Command3, Command4}) b->setLeftMargin(3);

    Label1 = label(this, QStringLiteral(" العبارات المضافة لهذا القسم من البرنامح :"), 1140, 1320, 3255, 255, true);
    // The heading ends where the count begins.
    fitText(Label1, suite::tw(4395 - 1575));
    Label3 = label(this, QString(), 1260, 1320, 315, 195, true);
    suite::exposeLabelValue(Label3, QStringLiteral("عدد العبارات"));
    Label4 = label(this, suite::localDigits(QStringLiteral("+ 155 ع .مدمجة")), 0, 1320, 1335, 255, false);
    Label4->hide();

    List1 = new QListWidget(this);
    List1->setGeometry(suite::twRect(240, 1560, 4095, 1005));
    List1->setLayoutDirection(Qt::RightToLeft);
    List1->setAccessibleName(QStringLiteral("العبارات المضافة لهذا القسم"));
    Label1->setBuddy(List1);
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    List1->setUniformItemSizes(true);
    List1->setItemDelegate(new OneLineDelegate(List1));
    List1->setTextElideMode(Qt::ElideRight);
    // A selection, not the current row: a list given the focus by keyboard makes its first
    // entry current without selecting it, and that must not choose a phrase to delete.
    connect(List1, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem*> chosen = List1->selectedItems();
        if (!chosen.isEmpty()) List1_Click(List1->row(chosen.first()));
        else if (Text3 == QLatin1String("3")) List2Index = -1;
    });

    Label2 = label(this, kPromptDefault, 720, 2700, 3615, 255, true);

    Text1 = new suite::PasteGuard<QPlainTextEdit>(this);
    Text1->setGeometry(suite::twRect(240, 2940, 4095, 975));
    Text1->setLayoutDirection(Qt::RightToLeft);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Text1->setTabChangesFocus(true);
    Text1->setAccessibleName(QStringLiteral("نص العبارة"));
    {
        QTextOption o = Text1->document()->defaultTextOption();
        o.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
        o.setTextDirection(Qt::RightToLeft);
        Text1->document()->setDefaultTextOption(o);
    }
    Label2->setBuddy(Text1);

    Command1 = button(QStringLiteral("إضافة"), 2160, 4020, 2175, 495, 0x00FF0000u);
    Command1->setLightColor(0x00FFC0C0u);
    Command5 = button(QStringLiteral("إنهاء المهمة"), 240, 4020, 1935, 495, 0x00004080u);
    Command5->setLightColor(0x00C0C0FFu);

    connect(Command2, &Command::Click, this, &Form4::Command2_Click);
    connect(Command3, &Command::Click, this, &Form4::Command3_Click);
    connect(Command4, &Command::Click, this, &Form4::Command4_Click);
    connect(Command1, &Command::Click, this, &Form4::Command1_Click);
    connect(Command5, &Command::Click, this, &Form4::Command5_Click);

    setTabOrder(Command2, Command3);
    setTabOrder(Command3, Command4);
    setTabOrder(Command4, List1);
    setTabOrder(List1, Text1);
    setTabOrder(Text1, Command1);
    setTabOrder(Command1, Command5);
}

void Form4::setHeight(int twips)
{
    m_heightTw = twips;
    setFixedHeight(suite::tw(twips - kNonClientTwips));
}

void Form4::setListHeight(int twips)
{
    List1->resize(List1->width(), suite::tw(twips));
}

void Form4::Timer1_Timer()
{
    move(x(), y() - suite::tw(1500));
    Timer1->stop();
}

bool Form4::Reload()
{
    // A change typed for a row reaches that row before the rows are read again.
    if (!m_bind->commit()) return false;
    m_bind->detach();
    // A store that cannot be read now has not lost its rows: the list keeps what it showed.
    if (!m_adodc || !m_adodc->Refresh()) {
        Label3->setText(suite::localDigits(QString::number(List1->count())));
        return false;
    }
    Recordset* rs = m_adodc->recordset();
    rs->MoveFirst();
    QStringList phrases;
    List2.clear();
    m_marks.clear();
    List2Index = -1;
    // Each row is visited once; a recordset that stops moving cannot hold the walk.
    for (int left = rs->RecordCount(); left >= 0 && !rs->Eof(); --left) {
        phrases << rs->Fields(QStringLiteral("thkr")).Value().toString();
        List2 << rs->Fields(QStringLiteral("Id")).Value().toString();
        m_marks << rs->Bookmark();
        const int before = rs->AbsolutePosition();
        rs->MoveNext();
        if (rs->AbsolutePosition() == before) break;
    }
    {
        const QSignalBlocker block(List1);
        List1->clear();
        List1->addItems(phrases);
    }
    List1->scrollToTop();
    Label3->setText(suite::localDigits(QString::number(List1->count())));
    return m_adodc->lastError() == StoreError::None;
}

QString Form4::storeMessage(Action action, StoreError cause)
{
    QString what;
    switch (action) {
    case Action::Read: what = QStringLiteral("تعذر قراءة العبارات: "); break;
    case Action::Add: what = QStringLiteral("لم تحفظ العبارة: "); break;
    case Action::Edit: what = QStringLiteral("لم يحفظ التعديل: "); break;
    case Action::Delete: what = QStringLiteral("لم تحذف العبارة: "); break;
    }
    QString why;
    switch (cause) {
    case StoreError::Busy: why = QStringLiteral("قاعدة بيانات العبارات مشغولة الآن ببرنامج آخر. حاول مرة أخرى بعد قليل."); break;
    case StoreError::Missing: why = QStringLiteral("ملف قاعدة بيانات العبارات nudgewell.nwd غير موجود."); break;
    case StoreError::Damaged: why = QStringLiteral("ملف قاعدة بيانات العبارات nudgewell.nwd تالف."); break;
    case StoreError::ReadOnly: why = QStringLiteral("ملف قاعدة بيانات العبارات أو مجلده للقراءة فقط، فلا يمكن الكتابة فيه."); break;
    case StoreError::DiskFull: why = QStringLiteral("القرص ممتلئ، فلا مكان لحفظ شيء."); break;
    case StoreError::Ambiguous: why = QStringLiteral("في الجدول أكثر من عبارة بالرقم نفسه، فلا يمكن تمييز هذه العبارة منها."); break;
    case StoreError::None:
    case StoreError::Other: why = QStringLiteral("حدث خطأ في قاعدة بيانات العبارات."); break;
    }
    return what + why;
}

QString Form4::rowText(const QString& phrase, const QFont& font, int width)
{
    // Cut at the end of the text (its last words), never at its beginning, in either direction.
    return QFontMetrics(font).elidedText(phrase, Qt::ElideRight, qMax(0, width));
}

void Form4::report(Action action)
{
    suite::msgBox(this, storeMessage(action, m_adodc ? m_adodc->lastError() : StoreError::Other), suite::MsgOkOnly,
                  suite::MsgExclamation);
}

bool Form4::saveTyped()
{
    if (m_bind->commit()) return true;
    report(Action::Edit);
    return false;
}

bool Form4::moveToEntry(int index)
{
    Recordset* rs = m_adodc->recordset();
    rs->MoveFirst();
    // The exact row, even where another row shares its key.
    if (index < m_marks.size() && rs->stableBookmarks()) return rs->setBookmark(m_marks.at(index));
    return rs->Find(QStringLiteral("[ID]=") + List2.at(index));
}

void Form4::updateTextEditable()
{
    // In edit mode typing is possible only into a phrase that is shown from its row.
    Text1->setReadOnly(Text3 == QLatin1String("2") && !m_bind->hasRow());
}

void Form4::selectEntry(int index)
{
    {
        const QSignalBlocker block(List1);
        List1->setCurrentRow(index);
    }
    List1_Click(index);
}

void Form4::Command2_Click()
{
    if (!saveTyped()) return;
    if (!Reload()) report(Action::Read);
    setHeight(4995);
    Text3 = QStringLiteral("1");
    Command1->setCaption(QStringLiteral("أضف"));
    Command1->setAccessibleName(QStringLiteral("أضف"));
    Command3->setEnabled(false);
    Command4->setEnabled(false);
    Command2->setEnabled(false);
    m_bind->setDisplayText(QString());
    setListHeight(1035);
    Label2->setText(kPromptAdd);
    Command1->show();
    updateTextEditable();
    Text1->setFocus();
}

void Form4::Command3_Click()
{
    if (!saveTyped()) return;
    // Finish reads the rows again and tells of a failure.
    Reload();
    if (!Command5_Click()) return;
    Text3 = QStringLiteral("2");
    setHeight(4995);
    Command2->setEnabled(false);
    Command4->setEnabled(false);
    Command3->setEnabled(false);
    Command1->hide();
    setListHeight(1035);
    Label2->setText(kPromptEdit);
    // Until an entry is chosen the text area belongs to no phrase: shown empty, not editable.
    m_bind->setDisplayText(QString());
    updateTextEditable();
}

void Form4::Command4_Click()
{
    if (!saveTyped()) return;
    if (!Reload()) report(Action::Read);
    Text3 = QStringLiteral("3");
    setHeight(4995);
    Command1->setCaption(QStringLiteral("حذف"));
    Command1->setAccessibleName(QStringLiteral("حذف"));
    Command3->setEnabled(false);
    Command2->setEnabled(false);
    Command4->setEnabled(false);
    m_bind->setDisplayText(QString());
    Command1->show();
    Label2->hide();
    Text1->hide();
    setListHeight(2400);
}

void Form4::List1_Click(int index)
{
    if (index < 0 || index >= List2.size()) return;
    if (Text3 == QLatin1String("2")) {
        const int previous = List2Index;
        if (!m_bind->commit()) {
            // Not saved: the phrase being edited stays chosen with its typed text, for another try.
            if (previous >= 0 && previous < List1->count()) {
                const QSignalBlocker block(List1);
                List1->setCurrentRow(previous);
            }
            report(Action::Edit);
            return;
        }
        List2Index = index;
        if (!m_adodc) return;
        Recordset* rs = m_adodc->recordset();
        // The entry just left shows what its row now holds.
        if (previous >= 0 && previous < List2.size() && List1->item(previous) && rs->isOpen() && !rs->Eof()
            && previous < m_marks.size() && rs->Bookmark() == m_marks.at(previous))
            List1->item(previous)->setText(rs->value(QStringLiteral("thkr")).toString());
        m_bind->attach(rs);
        moveToEntry(index);
        updateTextEditable();
    } else if (Text3 == QLatin1String("3")) {
        List2Index = index;
    }
}

void Form4::Command1_Click()
{
    if (!m_adodc) return;
    Recordset* rs = m_adodc->recordset();
    if (Text3 == QLatin1String("1")) {
        Text2 = m_bind->text();
        // An earlier failed read left no recordset to add to.
        if (!rs->isOpen() && !m_adodc->Refresh()) {
            report(Action::Add);
            return;
        }
        m_bind->attach(rs);
        rs->AddNew();
        m_bind->setFieldText(Text2);
        phrases::pause(200);
        if (!rs->Update()) {
            // Nothing was stored: the list stays, and the typed text waits for another press.
            m_bind->detach();
            rs->CancelUpdate();
            m_bind->setDisplayText(Text2);
            report(Action::Add);
            return;
        }
        if (!Reload()) report(Action::Read);
        if (List1->count() > 0) selectEntry(List1->count() - 1);
    } else if (Text3 == QLatin1String("3")) {
        if (List2Index < 0 || List2Index >= List2.size() || List2.at(List2Index).isEmpty()) return;
        const int chosen = List2Index;
        if (!m_adodc->Refresh()) {
            report(Action::Delete);
            return;
        }
        // Only that row goes; a row no longer there deletes nothing.
        if (moveToEntry(chosen) && !rs->Delete()) {
            report(Action::Delete);
            List2Index = chosen;
            return;
        }
        phrases::pause(200);
        rs->Update();
        if (!Reload()) report(Action::Read);
    }
}

bool Form4::Command5_Click()
{
    // A change that cannot be saved keeps the mode, so it is neither shown as saved nor lost.
    if (!saveTyped()) return false;
    setHeight(3000);
    Command3->setEnabled(true);
    Command4->setEnabled(true);
    Command2->setEnabled(true);
    Text1->show();
    for (int i = 0; i < List1->count(); ++i) selectEntry(i);
    if (Text3 == QLatin1String("2")) m_bind->setDisplayText(QString());
    if (m_adodc) m_adodc->recordset()->Update();
    if (!Reload()) report(Action::Read);
    updateTextEditable();
    Label2->show();
    setListHeight(1035);
    if (List1->count() == 0) {
        Command3->setEnabled(false);
        Command4->setEnabled(false);
    }
    return true;
}

void Form4::closeEvent(QCloseEvent* e)
{
    if (!m_bind->commit()) {
        const QString text = storeMessage(Action::Edit, m_adodc ? m_adodc->lastError() : StoreError::Other)
            + QStringLiteral("\nهل تغلق النافذة وتترك التعديل؟");
        if (suite::msgBox(this, text, suite::MsgYesNo, suite::MsgExclamation) != suite::MsgYes) {
            e->ignore();
            return;
        }
    }
    e->accept();
    m_bind->detach();
    if (m_refill) m_refill();
    if (g_loaded == this) g_loaded = nullptr;
    deleteLater();
}

void Form4::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

} // namespace nudgewell
