#pragma once
// The owner-drawn push button used on every window of the reminder program.
// Colours are 32-bit values: &H00BBGGRR& for an RGB colour, &H800000nn& for system colour nn.
// Mouse coordinates handed to the host are in twips (the host unit of every reminder window).
#include "reminder/button/ColorMath.h"

#include <QFont>
#include <QImage>
#include <QList>
#include <QPair>
#include <QPixmap>
#include <QString>
#include <QVariant>
#include <QWidget>

class QLabel;
class QPainter;

namespace nudgewell {

class ClockTimer;

namespace cmdface {

// ---- Saved settings ----

// An ordered list of named, typed entries; names compare without regard to case.
class PropertyBag {
public:
    // The stored value, or def when no entry of that name exists.
    QVariant ReadProperty(const QString& name, const QVariant& def = QVariant()) const;
    // Stores value under name unless it equals def (an entry equal to its default is dropped).
    void WriteProperty(const QString& name, const QVariant& value, const QVariant& def = QVariant());
    bool contains(const QString& name) const;
    QStringList names() const;
    void clear() { m_entries.clear(); }
    const QList<QPair<QString, QVariant>>& entries() const { return m_entries; }
    void setEntries(const QList<QPair<QString, QVariant>>& e) { m_entries = e; }

private:
    int indexOf(const QString& name) const;
    QList<QPair<QString, QVariant>> m_entries;
};

// Lets assistive technology see every Command as a push button (installed by the first Command).
void installCommandAccessibility();

} // namespace cmdface

// ---- The control ----

class Command : public QWidget {
    Q_OBJECT
public:
    static const QString DefaultCaption;
    static const quint32 DefaultBackColor = 0x8000000Fu;
    static const quint32 DefaultForeColor = 0x80000012u; // saved default; a new instance uses 0
    static const quint32 DefaultLightColor = 0x00FFFFFFu;

    explicit Command(QWidget* parent = nullptr);
    ~Command() override;

    // Properties, in declaration order.
    quint32 BackColor() const { return m_backColor; }
    void setBackColor(quint32 New_BackColor);
    quint32 ForeColor() const { return m_foreColor; }
    void setForeColor(quint32 New_ForeColor);
    // The control's own flag; a disabled host window greys the caption as well.
    bool Enabled() const;
    void setEnabled(bool New_Enabled);
    // The host's font unless one is set.
    QFont Font() const { return font(); }
    void setFont(const QFont& New_Font);
    QString Caption() const { return m_caption; }
    void setCaption(const QString& New_Caption);
    QPixmap MouseIcon() const { return m_mouseIcon; }
    void setMouseIcon(const QPixmap& New_MouseIcon);
    qint16 MousePointer() const { return m_mousePointer; }
    void setMousePointer(qint16 New_MousePointer);
    quint32 FocusColor() const { return m_focusColor; }
    void setFocusColor(quint32 New_FocusColor);
    void SetFocus();
    qint32 PictureAlignment() const { return m_pictureAlignment; }
    void setPictureAlignment(qint32 New_PictureAlignment);
    // Returns/sets a graphic to be displayed in a control.
    QPixmap Picture() const { return m_picture; }
    void setPicture(const QPixmap& New_Picture);
    qint16 LeftMargin() const { return m_leftMargin; }
    void setLeftMargin(qint16 New_LeftMargin);
    qint16 RightMargin() const { return m_rightMargin; }
    void setRightMargin(qint16 New_RightMargin);
    qint16 TopMargin() const { return m_topMargin; }
    void setTopMargin(qint16 New_TopMargin);
    quint32 LightColor() const { return m_lightColor; }
    void setLightColor(quint32 New_LightColor);
    bool UseLightColor() const { return m_useLightColor; }
    void setUseLightColor(bool New_UseLightColor);
    qint32 BackStyle() const { return m_backStyle; }
    void setBackStyle(qint32 New_BackStyle);

    // Saved settings: the sixteen entries in declaration order.
    void InitProperties();
    void ReadProperties(const cmdface::PropertyBag& bag);
    void WriteProperties(cmdface::PropertyBag& bag) const;

    // Host settings. A host marks its default button, names its coordinate unit and says
    // whether it is running (a design surface is not). Each change is handled as the host
    // reporting that its settings changed.
    void setDisplayAsDefault(bool on); // the outline turns black
    void setHostScaleUnits(const QString& unitName);
    void setHostRunning(bool running);
    bool hostRunning() const { return m_hostRunning; }
    void AmbientChanged(const QString& propertyName);

    // Internal state, readable for hosts and tests.
    qint32 FaceState() const { return m_faceState; }
    bool HasFocus() const { return m_hasFocus; }
    bool DisplayAsDefault() const { return m_displayAsDefault; }
    qint32 RightEdge() const { return m_rightEdge; }
    qint32 BottomEdge() const { return m_bottomEdge; }
    qint16 HostUnit() const { return m_hostUnit; }
    qint16 LastButton() const { return m_lastButton; }
    qint16 LastShift() const { return m_lastShift; }
    float LastX() const { return m_lastX; }
    float LastY() const { return m_lastY; }
    QRect TextBox() const; // TextLeft, TextTop, TextRight, TextBottom as (l, t) - (r, b)
    const QImage& faceImage() const { return m_face; }
    // The picture element on the face (null until a picture is given).
    QWidget* pictureElement() const;
    // Whether the 20 ms hover check is pending (only after a release; an idle button runs no timer).
    bool hoverWatchActive() const;

    // Maps a host unit name to its code 0..7.
    static qint16 UnitCode(const QString& name);
    // Control pixels to the host unit.
    double toHostX(double px) const;
    double toHostY(double px) const;

    // Paints the whole face into the face image and shows it.
    void Redraw();

    QSize sizeHint() const override;

Q_SIGNALS:
    // Arguments are passed by reference where the host may change them; the control reads
    // back only KeyCode of KeyDown (0 cancels the click of Enter). X and Y are in host units.
    void Click();
    void KeyDown(int& KeyCode, int Shift);
    void KeyPress(int& KeyAscii);
    void KeyUp(int& KeyCode, int Shift);
    void MouseDown(int Button, int Shift, double X, double Y);
    void MouseMove(int Button, int Shift, double X, double Y);
    void MouseUp(int Button, int Shift, double X, double Y);
    // A property changed (the host may save its definition again).
    void PropertyChanged(const QString& name);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void reportChanged(const char* name);
    bool faceFits() const;
    void resetFace();
    void LayoutContent(int W, int H);
    void DrawCaption(class QPainter& p);
    void applyPointer();
    void facePress(int button, int shift, double x, double y);
    void faceRelease(int button, int shift, double x, double y);
    void faceMove(int button, int shift, double x, double y);
    void faceDoubleClick();
    void faceClick(bool fromPicture);
    void tick();
    void evaluateHover();
    bool cursorOverControl() const;

    quint32 m_backColor = DefaultBackColor;
    quint32 m_foreColor = 0x00000000u;
    QString m_caption;
    QPixmap m_mouseIcon;
    qint16 m_mousePointer = 0;
    quint32 m_focusColor = 0x8000000Fu;
    qint32 m_pictureAlignment = 0;
    QPixmap m_picture;
    qint16 m_leftMargin = 10;
    qint16 m_rightMargin = 10;
    qint16 m_topMargin = 10;
    quint32 m_lightColor = DefaultLightColor;
    bool m_useLightColor = true;
    qint32 m_backStyle = 0;

    qint32 m_faceState = cmdface::Normal;
    bool m_hasFocus = false;
    bool m_displayAsDefault = false;
    bool m_hostRunning = true;
    QString m_hostUnitName = QStringLiteral("Twip");
    qint32 m_rightEdge = 0;
    qint32 m_bottomEdge = 0;
    qint16 m_hostUnit = 0;
    qint16 m_lastButton = 0;
    qint16 m_lastShift = 0;
    float m_lastX = 0;
    float m_lastY = 0;
    qint32 m_textLeft = 0, m_textTop = 0, m_textRight = 0, m_textBottom = 0;

    QImage m_face;
    QLabel* m_img = nullptr;
    ClockTimer* m_tmr = nullptr;
    bool m_hostDefault = false;   // the host's default-button flag, read into DisplayAsDefault
    bool m_cursorInside = false;  // from enter, leave and move events
    bool m_pressActive = false;   // a press on the face or picture awaits its release
    bool m_pressOnPicture = false;
    bool m_inDoubleClick = false; // the release that ends a double-click does not click
};

} // namespace nudgewell
