#pragma once

#include "core/fonts/DesignFont.h"
#include "core/windows/frame/CentreOnScreen.h"
#include "core/windows/look/DialogLook.h"
#include "core/windows/look/Twips.h"
#include "core/windows/focus/ButtonFocus.h"
#include "core/windows/focus/LeaveField.h"

#include <QColor>
#include <QDialog>
#include <QKeyEvent>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <optional>
#include <type_traits>

// Where a window stands when it shows.
enum class WindowPlace {
    Screen,    // centred on the screen, frame included
    MainArea,  // a child window placed in the main window's area (PlaceInMainArea)
    MainAreaAt,  // a child window at the left and top of its designed size in the main window's area
    Free,      // where the window system puts it
};

// How a window was designed: its caption, client size, font and background. Every member has its
// default, so that a design names only what it sets.
struct WindowDesign {
    QString title{};
    WindowPlace place = WindowPlace::Screen;
    std::optional<TwipsRect> size{};      // width and height of the client area; none: fitted to the layout
    bool fixedSize = false;
    QString fontFamily{};                 // empty: the default font
    double fontPoints = 0;
    std::optional<QColor> background{};   // none: the dialog background the settings ask for
    bool paintsOwnBackground = false;     // neither: the window draws its own
    double mainAreaTopDivisor = 8;        // MainArea: the top at the free height divided by this
};

// The design most dialog windows share: a caption, a fixed client size in twips and the system
// dialog font, "MS Sans Serif" 8.25 points.
inline WindowDesign FixedDialogDesign(QString title, WindowPlace place, TwipsRect size)
{
    return {.title = std::move(title),
            .place = place,
            .size = size,
            .fixedSize = true,
            .fontFamily = QStringLiteral("MS Sans Serif"),
            .fontPoints = 8.25};
}

// The base of the program's windows (QtWindow: QWidget, or QDialog for a box that returns an
// answer). A window builds its controls with MakeControl, then calls applyDesign once; the base
// gives it its look, size and place, places it again when it shows, and offers the leave-field idiom.
template <class QtWindow>
class ProgramWindowBase : public QtWindow {
public:
    explicit ProgramWindowBase(QWidget* parent = nullptr, Qt::WindowFlags flags = {}) : QtWindow(parent, flags) {}

    // When the focus moves from `control` to another control of this window: the field's validity
    // rule, and the conveniences of leaving it when the rule accepts (LeaveField.h).
    void onLeave(QWidget* control, FieldRule rule, std::function<void()> conveniences)
    {
        ::onLeave(control, std::move(rule), std::move(conveniences));
    }
    // Runs `handler` when the focus comes into `control` from another control of this window.
    void onEnter(QWidget* control, std::function<void()> handler) { ::onEnter(control, std::move(handler)); }

protected:
    void applyDesign(const WindowDesign& design)
    {
        m_place = design.place;
        m_topDivisor = design.mainAreaTopDivisor;
        if (design.size)
            m_corner = QPoint(TwipsToPixelsX(design.size->left), TwipsToPixelsY(design.size->top));
        if (!design.title.isNull())
            this->setWindowTitle(design.title);
        if (!design.fontFamily.isEmpty())
            this->setFont(DesignFont(design.fontFamily, design.fontPoints));
        if (design.background)
            ApplyBackgroundColour(this, *design.background);
        else if (!design.paintsOwnBackground)
            ApplyDialogBackground(this);
        if (design.size)
            sizeInTwips(design.size->width, design.size->height, design.fixedSize);
        else
            this->adjustSize();
        placeWindow();
    }

    // The client area in twips; a fixed window cannot be resized by the user.
    void sizeInTwips(double width, double height, bool fixed)
    {
        const QSize size(TwipsToPixelsX(width), TwipsToPixelsY(height));
        m_designedSize = size;
        if (fixed)
            this->setFixedSize(size);
        else
            this->resize(size);
    }

    // Puts the window where its design says: on the screen at once (again once the frame is known,
    // when it shows); in the main window's area the first time it shows.
    void placeWindow()
    {
        if (m_place == WindowPlace::Screen) {
            CentreOnScreen(this);
        } else if (m_place == WindowPlace::MainArea && !m_placedInArea && this->isVisible()) {
            PlaceInMainArea(this, m_topDivisor);
            m_placedInArea = true;
        } else if (m_place == WindowPlace::MainAreaAt && !m_placedInArea && this->isVisible()) {
            PlaceInMainAreaAt(this, m_corner);
            m_placedInArea = true;
        }
    }

    // Widens the window by `pixels` past its designed size (for a list sized to the texts it shows),
    // a fixed window staying fixed at its new size.
    void widenBy(int pixels)
    {
        if (pixels <= 0)
            return;
        const bool fixed = this->minimumSize() == this->maximumSize();
        m_designedSize = this->size() + QSize(pixels, 0);
        if (fixed)
            this->setFixedSize(m_designedSize);
        else
            this->resize(m_designedSize);
    }

    // A frame made around the window later (a child window's in the main window's area) takes the
    // designed size, also when a layout would ask for less.
    QSize sizeHint() const override { return m_designedSize.isValid() ? m_designedSize : QtWindow::sizeHint(); }

    // Enter that no control took presses a dialog's default button, which takes the focus first:
    // a field refusing its text keeps it, and the key does nothing.
    void keyPressEvent(QKeyEvent* event) override
    {
        if constexpr (std::is_base_of_v<QDialog, QtWindow>) {
            if (!DefaultButtonMayAct(this, event))
                return event->accept();
        }
        QtWindow::keyPressEvent(event);
    }

    void showEvent(QShowEvent* event) override
    {
        if (m_place == WindowPlace::Screen)
            CentreOnScreen(this);
        QtWindow::showEvent(event);
        if (m_place == WindowPlace::MainArea || m_place == WindowPlace::MainAreaAt)
            placeWindow();
    }

private:
    WindowPlace m_place = WindowPlace::Screen;
    double m_topDivisor = 8;
    bool m_placedInArea = false;
    QPoint m_corner;
    QSize m_designedSize;
};

using ProgramWindow = ProgramWindowBase<QWidget>;
using ProgramDialog = ProgramWindowBase<QDialog>;
