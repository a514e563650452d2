#include "quran/Form1.h"
#include "quran/Form2.h"
#include "quran/Form4.h"
#include "quran/Form5.h"
#include "quran/DatabaseCheck.h"
#include "quran/Highlight.h"
#include "quran/InfoWindow.h"
#include "quran/SearchText.h"
#include "quran/SuraTables.h"

#include "common/Accessible.h"
#include "common/ClassicFont.h"
#include "common/Desktop.h"
#include "common/MsgBox.h"
#include "common/Twips.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <algorithm>

using suite::twRect;

namespace quran {

namespace {

QString uniqueConnectionName()
{
    static int counter = 0;
    return QStringLiteral("Adodc1-%1").arg(++counter);
}

enum class Anchor { Right, Centre };

// Labels size themselves to their text; right-to-left labels keep their right edge, centred ones
// their centre.
QLabel* makeLabel(QWidget* parent, const QString& text, double x, double y, double w, double h,
                  Anchor anchor = Anchor::Right)
{
    auto* l = new QLabel(text, parent);
    const QRect r = twRect(x, y, w, h);
    const QSize hint = l->sizeHint();
    const int width = hint.width();
    const int height = std::max(r.height(), hint.height());
    const int left = anchor == Anchor::Right ? r.right() + 1 - width : r.center().x() - width / 2;
    l->setGeometry(left, r.top() - (height - r.height()) / 2, width, height);
    l->setAccessibleName(text.trimmed());
    return l;
}

QPushButton* makeButton(QWidget* parent, const QString& text, double x, double y, double w, double h)
{
    auto* b = new QPushButton(text, parent);
    b->setGeometry(twRect(x, y, w, h));
    b->setAccessibleName(text);
    b->setAutoDefault(true); // Enter presses the button that has the focus
    return b;
}

QLineEdit* makeReadOnlyBox(QWidget* parent, const QString& accessibleName, double x, double y, double w, double h)
{
    auto* e = new QLineEdit(parent);
    e->setGeometry(twRect(x, y, w, h));
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignCenter);
    e->setAccessibleName(accessibleName);
    return e;
}

// A caption wider than its box in the layout would run under the box at its left: it first moves
// right as far as its right-hand neighbour allows, then the box at its left gives up width.
void keepCaptionClear(QLabel* caption, QWidget* leftBox, const QWidget* rightNeighbour)
{
    const int gap = 4;
    const int need = leftBox->geometry().right() + 1 + gap;
    if (caption->x() >= need) return;
    const int rightLimit = rightNeighbour ? rightNeighbour->x() - gap : caption->geometry().right() + 1;
    const int left = std::max(caption->x(), std::min(need, rightLimit - caption->width()));
    caption->move(left, caption->y());
    if (left < need) leftBox->resize(std::max(0, left - gap - leftBox->x()), leftBox->height());
}

bool isEnter(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

Form1::Form1(const QString& appDir, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                              | Qt::WindowCloseButtonHint),
      Adodc1(uniqueConnectionName())
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral(" Versefind"));
    QIcon icon;
    for (int side : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/quran/icon/%1.png").arg(side), QSize(side, side));
    setWindowIcon(icon);
    setLayoutDirection(Qt::RightToLeft);

    const SuraTables& tables = SuraTables::instance();
    compairlist = tables.names;
    typelist = tables.types;
    soraayanumlist = tables.counts;

    Adodc1.bindField(QStringLiteral("ID"), &verseid);
    Adodc1.bindField(QStringLiteral("soraano"), &soraano);
    Adodc1.bindField(QStringLiteral("soraano"), &suranum);
    Adodc1.bindField(QStringLiteral("ayaano"), &ayaano);
    Adodc1.bindField(QStringLiteral("ayaano"), &ayaanum);

    about = menuBar()->addAction(QStringLiteral("عن البرنامج"));
    updateItem = menuBar()->addAction(QStringLiteral("تحديث"));
    menuBar()->setAccessibleName(QStringLiteral("القائمة"));
    connect(about, &QAction::triggered, this, &Form1::about_Click);
    connect(updateItem, &QAction::triggered, this, &Form1::update_Click);

    auto* client = new QWidget(this);
    client->setFixedSize(suite::twSize(6570, 4395));
    setCentralWidget(client);

    Label6 = makeLabel(client, QStringLiteral("نص البحث :"), 5745, 45, 795, 195);

    searcht = new QLineEdit(client);
    searcht->setGeometry(twRect(45, 300, 6465, 330));
    searcht->setAlignment(Qt::AlignCenter);
    searcht->setAccessibleName(QStringLiteral("نص البحث"));
    connect(searcht, &QLineEdit::returnPressed, this, &Form1::search_Click);

    Frame1 = new QGroupBox(QStringLiteral("   خيارات البحث   "), client);
    Frame1->setGeometry(twRect(60, 675, 3780, 675));
    Frame1->setAccessibleName(QStringLiteral("خيارات البحث"));
    // The frame's line runs through the middle of its title, leaving the short frame's height to
    // the options; with the title above the line they would sit on the line.
    Frame1->setStyleSheet(QStringLiteral(
        "QGroupBox { border: 1px solid palette(mid); border-radius: 3px; margin-top: 0.5em; }"
        "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; left: 8px; padding: 0; }"));
    alone = new QRadioButton(QStringLiteral("كلمة منفردة"), Frame1);
    alone->setGeometry(twRect(2040, 195, 1305, 435));
    alone->setAccessibleName(QStringLiteral("كلمة منفردة"));
    alone->setChecked(true);
    withother = new QRadioButton(QStringLiteral("بحث شامل"), Frame1);
    withother->setGeometry(twRect(540, 195, 1050, 435));
    withother->setAccessibleName(QStringLiteral("بحث شامل"));
    // Inside the frame's box, below its title: the twips layout puts them on its top line.
    Frame1->ensurePolished();
    const QRect inside = Frame1->contentsRect();
    for (QRadioButton* option : {alone, withother}) {
        const int h = std::min(option->sizeHint().height(), inside.height());
        // As wide as its caption, from its right edge: the twips width cuts the last letter off.
        const int w = std::max(option->width(), option->sizeHint().width());
        option->setGeometry(option->geometry().right() + 1 - w, inside.top() + (inside.height() - h) / 2, w, h);
    }
    alone->installEventFilter(this);
    withother->installEventFilter(this);

    Label2 = makeLabel(client, QStringLiteral("عدد النتائج :"), 5655, 810, 840, 195);
    score = makeLabel(client, QStringLiteral("0"), 5385, 810, 105, 195, Anchor::Centre);
    score->setAlignment(Qt::AlignCenter);
    suite::exposeLabelValue(score, QStringLiteral("عدد النتائج"));
    Label7 = makeLabel(client, QStringLiteral("نتائج البحث :"), 5625, 1095, 870, 195);

    suraayaalist = new QListWidget(client);
    suraayaalist->setGeometry(twRect(4725, 1365, 1770, 2595));
    suraayaalist->setFont(suite::classicFont(QStringLiteral("Tahoma"), 8.25));
    suraayaalist->setUniformItemSizes(true);
    suraayaalist->setAccessibleName(QStringLiteral("نتائج البحث"));
    connect(suraayaalist, &QListWidget::currentRowChanged, this, &Form1::ShowVerse);
    connect(suraayaalist, &QListWidget::itemDoubleClicked, this, [this] { suraayaalist_DblClick(); });

    openfull = makeButton(client, QStringLiteral("تكوين النص"), 60, 1455, 960, 375);
    search = makeButton(client, QStringLiteral("بحث"), 1065, 1455, 1725, 375);
    Command1 = makeButton(client, QStringLiteral("نسخ"), 2835, 1455, 990, 375);
    connect(openfull, &QPushButton::clicked, this, &Form1::openfull_Click);
    connect(search, &QPushButton::clicked, this, &Form1::search_Click);
    connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);

    Label3 = makeLabel(client, QStringLiteral("الآية :"), 4245, 1725, 390, 195);

    Text1 = new QPlainTextEdit(client);
    Text1->setGeometry(twRect(60, 1950, 4575, 2010));
    Text1->setReadOnly(true);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont verseFont(QStringLiteral("Amiri Quran"));
    verseFont.setPointSizeF(12);
    Text1->setFont(verseFont);
    alignTextRight(Text1->document());
    Text1->setAccessibleName(QStringLiteral("الآية"));

    soraayanum = makeReadOnlyBox(client, QStringLiteral("عدد آيات السورة"), 60, 3990, 1140, 360);
    Label10 = makeLabel(client, QStringLiteral("عدد آيات السورة :"), 1260, 4065, 1215, 195);
    typetext = makeReadOnlyBox(client, QStringLiteral("التصنيف"), 2550, 3990, 1140, 360);
    label8 = makeLabel(client, QStringLiteral("التصنيف :"), 3720, 4065, 630, 195);

    searchname = new QComboBox(client);
    searchname->setGeometry(twRect(4725, 3990, 1785, 315));
    searchname->setEditable(true);
    searchname->setInsertPolicy(QComboBox::NoInsert);
    searchname->addItems(compairlist);
    searchname->setMaxVisibleItems(15);
    searchname->setCurrentIndex(-1);
    searchname->setEditText(QStringLiteral("اختر إسم السورة"));
    searchname->setAccessibleName(QStringLiteral("اختر إسم السورة"));
    // Readers name a combo box by its text; the prompt stays as its description.
    searchname->setAccessibleDescription(QStringLiteral("اختر إسم السورة"));
    searchname->lineEdit()->setAccessibleName(QStringLiteral("اسم السورة"));
    connect(searchname, qOverload<int>(&QComboBox::activated), this, &Form1::searchname_Click);
    keepCaptionClear(Label10, soraayanum, typetext);
    keepCaptionClear(label8, typetext, searchname);

    // Reading order, right to left and top to bottom.
    setTabOrder(searcht, alone);
    setTabOrder(alone, withother);
    setTabOrder(withother, suraayaalist);
    setTabOrder(suraayaalist, Command1);
    setTabOrder(Command1, search);
    setTabOrder(search, openfull);
    setTabOrder(openfull, Text1);
    setTabOrder(Text1, searchname);
    setTabOrder(searchname, typetext);
    setTabOrder(typetext, soraayanum);
    // Readers name each box by the caption beside it.
    Label6->setBuddy(searcht);
    Label7->setBuddy(suraayaalist);
    Label3->setBuddy(Text1);
    Label10->setBuddy(soraayanum);
    label8->setBuddy(typetext);
    searcht->setFocus();

    adjustSize();
    setFixedSize(size());
    if (const QScreen* s = screen()) {
        const QRect area = s->availableGeometry();
        move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
    }

    const QString dir = appDir.isEmpty() ? QApplication::applicationDirPath() : appDir;
    Adodc1.setConnectionString(DataControl::quranConnectionString(dir));
    m_databaseProblem = DatabaseCheck::check(DataControl::dataSource(Adodc1.connectionString()));
    suite::loadArabicKeyboardLayout();
}

bool Form1::databaseUsable()
{
    // Looked at again before each use, so a lock that has ended or a file put back counts.
    if (m_databaseProblem != DatabaseCheck::None)
        m_databaseProblem = DatabaseCheck::check(DataControl::dataSource(Adodc1.connectionString()));
    return m_databaseProblem == DatabaseCheck::None;
}

void Form1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (m_databaseReported || m_databaseProblem == DatabaseCheck::None) return;
    m_databaseReported = true;
    // Once the window is on the screen, so the message stands over it.
    QTimer::singleShot(0, this, [this] {
        suite::msgBox(this, DatabaseCheck::message(DatabaseCheck::Problem(m_databaseProblem),
                                                   DataControl::dataSource(Adodc1.connectionString())),
                      suite::MsgOkOnly, suite::MsgCritical);
    });
}

Form1::~Form1() { ++m_listingGeneration; }

void Form1::LoadListing(const QString& sql, const QVariantList& params)
{
    Adodc1.setRecordSource(sql, params);
    Adodc1.refresh();
    std::vector<DataControl::Verse> verses;
    for (DataControl::Recordset& rs = Adodc1.recordset(); !rs.eof(); rs.moveNext())
        verses.push_back({verseid.toInt(), suranum, ayaanum});
    FillListing(verses);
}

void Form1::FillListing(const std::vector<DataControl::Verse>& verses)
{
    const quint64 generation = ++m_listingGeneration;
    QPointer<Form1> self(this);

    suraayaalist->clear();
    verseidlist.clear();
    ayaanolist.clear();
    soraanolist.clear();

    // Entries go into the visible list in batches, each time before events are handled, so the
    // four lists are in step whenever anything else can look at them.
    QStringList pending;
    QElapsedTimer sinceEvents;
    sinceEvents.start();
    for (const DataControl::Verse& v : verses) {
        soraanolist.append(v.sura);
        ayaanolist.append(v.aya);
        verseidlist.append(v.id);
        const int n = v.sura.toInt();
        // A sura number outside the tables still gets its entry, so the lists stay in step.
        const QString name = n >= 1 && n <= compairlist.size() ? compairlist[n - 1] : QString();
        pending.append(name + QStringLiteral(" : ") + v.aya);
        if (sinceEvents.elapsed() >= m_eventIntervalMs) {
            suraayaalist->addItems(pending);
            pending.clear();
            QApplication::processEvents();
            if (!self || generation != m_listingGeneration) return; // replaced by a later load
            sinceEvents.restart();
        }
    }
    suraayaalist->addItems(pending);

    score->setText(QString::number(suraayaalist->count()));
    score->adjustSize();
    const QRect anchor = twRect(5385, 810, 105, 195);
    score->move(anchor.center().x() - score->width() / 2, score->y());

    if (suraayaalist->count() > 0) {
        if (suraayaalist->currentRow() == 0)
            ShowVerse(0);
        else
            suraayaalist->setCurrentRow(0);
    }
}

QString Form1::verseText(int row)
{
    return row >= 0 && row < verseidlist.size() ? Adodc1.verseText(verseidlist[row]) : QString();
}

void Form1::ShowVerse(int i)
{
    if (i < 0 || i >= verseidlist.size() || i >= soraanolist.size() || i >= suraayaalist->count()) return;
    const QString verse = verseText(i);
    Text1->setPlainText(QStringLiteral("(") + verse + QStringLiteral(")") + QStringLiteral(" (")
                        + suraayaalist->item(i)->text() + QStringLiteral(" )"));
    MarkHits(verse, 1);
    soranumview = soraanolist[i];
    const int n = soranumview.toInt();
    if (n >= 1 && n <= typelist.size() && n <= soraayanumlist.size()) {
        typetext->setText(typelist[n - 1]);
        soraayanum->setText(soraayanumlist[n - 1]);
    }
}

void Form1::MarkHits(const QString& verse, int offset)
{
    // Marks are extra selections: the text itself, and so what is copied, stays plain.
    QList<QTextEdit::ExtraSelection> marks;
    if (!m_searched.isEmpty()) {
        QTextCharFormat look;
        look.setBackground(QColor(0xFF, 0xE0, 0x80));
        for (const Highlight::Range& r : Highlight::ranges(verse, m_searched, m_searchedWholeWord)) {
            QTextCursor c(Text1->document());
            c.setPosition(offset + r.start);
            c.setPosition(offset + r.start + r.length, QTextCursor::KeepAnchor);
            marks.append({c, look});
        }
    }
    Text1->setExtraSelections(marks);
}

void Form1::search_Click()
{
    // Without a usable database a search would only ever answer 0.
    if (!databaseUsable()) return;
    const QString t = searcht->text().trimmed();
    if (t != searcht->text()) searcht->setText(t);
    if (t.isEmpty()) return;
    // The typed text travels as a bound value: it can never change the query, while "%" and "_"
    // in it keep acting as LIKE wildcards.
    const QString pattern = SearchText::likePattern(t, alone->isChecked());
    if (pattern.isEmpty()) return; // marks only: as blank as an empty box
    m_searched = t;
    m_searchedWholeWord = alone->isChecked();
    fromsearch = true;
    std::vector<DataControl::Verse> hits;
    Adodc1.search(pattern, &hits);
    FillListing(hits);
}

void Form1::searchname_Click(int k)
{
    if (k < 0 || k >= compairlist.size() || !databaseUsable()) return;
    m_searched.clear();
    LoadListing(QStringLiteral("SELECT ID, soraano, ayaano FROM Ayat where Ayat.soraano like ") + QString::number(k + 1)
                + QStringLiteral(" order by ID"));
    fromsearch = false;
}

void Form1::suraayaalist_DblClick()
{
    // Nothing shown yet: there is no sura to list.
    if (soranumview.isEmpty() || !databaseUsable()) return;
    m_searched.clear();
    LoadListing(QStringLiteral("SELECT ID, soraano, ayaano FROM Ayat where Ayat.soraano like ?"), {soranumview});
    fromsearch = false;
}

void Form1::openfull_Click()
{
    if (fromsearch) {
        suite::msgBox(this, QStringLiteral("إن نتائج البحث ليست لسورة واحدة"), suite::MsgOkOnly, suite::MsgNoIcon,
                      QStringLiteral("خطأ"));
        return;
    }
    Form5 compose(this);
    compose.exec();
}

void Form1::Command1_Click()
{
    suite::loadArabicKeyboardLayout();
    suite::setClipboardText(Text1->toPlainText());
}

void Form1::about_Click()
{
    Form2 dialog(this);
    dialog.exec();
}

void Form1::update_Click()
{
    Form4 dialog(this);
    dialog.exec();
}

void Form1::keyPressEvent(QKeyEvent* event)
{
    // The window's own Enter: only when none of its controls has the focus.
    if (isEnter(event)) {
        const QWidget* focus = QApplication::focusWidget();
        if (!focus || focus == this || focus == centralWidget()) search_Click();
    }
    QMainWindow::keyPressEvent(event);
}

bool Form1::eventFilter(QObject* watched, QEvent* event)
{
    // Enter on either option searches; the key still goes on to the option itself.
    if ((watched == alone || watched == withother) && isEnter(event)) search_Click();
    return QMainWindow::eventFilter(watched, event);
}

void Form1::closeEvent(QCloseEvent* event)
{
    ++m_listingGeneration; // a listing still loading stops at its next pause
    QMainWindow::closeEvent(event);
}

} // namespace quran
