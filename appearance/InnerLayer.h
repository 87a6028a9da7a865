#pragma once

#include <QObject>
#include <QPointer>
#include <optional>

class QAction;
class QActionGroup;
class QLabel;
class QMainWindow;
class QStatusBar;
class StackingWatch;
class TForm2;

// The main window's see-through level and its inner layer window (TForm2): the level
// commands set the window's opacity; the tint commands show the layer right behind the
// window or hide it. The layer follows the window: its moves, sizes and states (it goes
// with a minimised window and comes back with it), and the desktop's restacking while the
// window is active, so that nothing lies between the two.
class InnerLayer : public QObject
{
    Q_OBJECT
public:
    struct Commands
    {
        QAction *levels[3];       // ActionSuke1 .. ActionSuke3
        QActionGroup *levelGroup; // radio group 1
        QAction *none;            // InnerNone
        QAction *waterBlue;
        QAction *pink;
        QAction *darkBlueStripe;
    };
    // statusBar: where it says, once a run, that the desktop cannot show see-through.
    InnerLayer(QMainWindow *window, const Commands &commands, QStatusBar *statusBar);
    ~InnerLayer() override;

    // 0..255: the window's opacity times 255, as the level set it.
    int alphaBlendValue() const { return m_alphaBlendValue; }
    TForm2 *innerWindow() const;

    // The window's creation: the layer made (hidden) and aligned, the stored pattern read
    // into it and its command checked, the stored level applied (-1: none of the three).
    void createInnerWindow();
    void readInnerPattern(std::optional<int> stored);
    void applySeeThroughLevel(int level);
    // The pattern read at creation shows, once the first page is in.
    void showStoredInnerWindow();
    // The window's closing: the layer goes; answers the pattern index it had.
    int closeInnerWindow();
    // The pattern index now (0 once the layer is gone).
    int innerPattern() const;
    // The level to store: SeeThroughLevels::levelToStore of the checked commands.
    int storedLevel() const;

    // The system's handlers.
    void ActionSukeGuaiExecute(QObject *Sender);
    void ActionSuke1Execute(QObject *Sender);
    void ActionSuke2Execute(QObject *Sender);
    void ActionSuke3Execute(QObject *Sender);
    void InnerWaterBlueExecute(QObject *Sender);
    void InnerPinkExecute(QObject *Sender);
    void InnerDarkBlueStripeExecute(QObject *Sender);
    void InnerNoneExecute(QObject *Sender);
    void WMMove();
    void FormResize(QObject *Sender);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyLevel(int level);
    void showInnerPattern(int index);
    void watchStacking();
    void keepInnerWindowRightBelow();
    void followWindowState();
    void tellIfSeeThroughCannotShow();

    QMainWindow *m_window;
    Commands m_commands;
    QStatusBar *m_statusBar;
    int m_alphaBlendValue;
    QPointer<TForm2> m_form2; // it goes with the window by itself
    StackingWatch *m_stackingWatch = nullptr;
    int m_restacksInVain = 0; // restacks after which the layer still was not right below
    bool m_hiddenWithWindow = false; // the layer went with the minimised window
    QLabel *m_seeThroughNotice = nullptr; // made once a run, when see-through cannot show
};
