#pragma once
// Base of every window: a modeless top-level QWidget that places its controls in twips
// (15 twips = 1 pixel) and calls the VB events at the VB moments:
//   Form_Load      once, on first use (Load, or Show of a window not yet loaded);
//   Form_Activate  each time the window becomes the active window of the program: by Show,
//                  or when the user brings it forward;
//   Form_Paint     each time it is painted (Refresh paints at once);
//   Form_Unload    by Unload or the window's close box; setting `cancel` keeps it loaded.
// An unloaded window is hidden and deleted when control returns to the event loop, so a
// handler may unload its own window; `estDechargee()` tells a pointer still held about it.
// A window whose Form_Load fails (throws anything but the end of the program) is unloaded the
// same way, without Form_Unload, and the failure goes on to the caller: the next Show of its
// name loads a new instance.
//
// Under a window manager the title bar and borders are known only once the window is shown
// (Move sizes the inside by the outer size less the frame known then). A top-level window the
// program places or shows, and a window whose frame comes or changes, is kept inside the
// screen's available area (the work area the manager leaves, within the screen the windows
// are laid out for), its decorations included: moved in, and made smaller only when it is
// larger than the area; a window whose controls are laid out from the bottom of the screen
// lays them out within its inside (hauteurUtile). A window the user moves afterwards is left
// where the user puts it.

#include <QMargins>
#include <QRect>
#include <QWidget>
#include <functional>

class QLabel;

namespace album {

class Fenetre : public QWidget {
    Q_OBJECT

public:
    explicit Fenetre(const QString &nom, QWidget *parent = nullptr);
    ~Fenetre() override;

    // The system's name of the window (`DEPART`), also its objectName.
    const QString &nom() const { return nom_; }

    void Load();
    void Show();
    void Hide();
    // Returns false when Form_Unload cancelled.
    bool Unload();
    void Refresh();

    bool estChargee() const { return charge_ && !decharge_; }
    // Whether its own Form_Load hid it: the start-up shows its first window only otherwise
    // (the start window hides itself when it hands over to another window at load).
    bool cacheeAuChargement() const { return cacheeAuChargement_; }
    bool estDechargee() const { return decharge_; }

    QString Caption() const { return windowTitle(); }
    void setCaption(const QString &texte) { setWindowTitle(texte); }

    // Outer geometry in twips (Left, Top, Width, Height of a VB form), and the inner size.
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    int ScaleWidth() const;
    int ScaleHeight() const;
    // Moves and sizes the window, outer size in twips; a negative width or height keeps it.
    void Move(int left, int top, int width = -1, int height = -1);
    // For a window that sizes itself to what it shows: from now on only Move (and the keeping
    // inside the screen's area) sizes it, the user cannot, and the window manager gives it no
    // resize handle or grips.
    void fixerTaille();

    // The window of the program that was last activated (nullptr when none is).
    static Fenetre *active();

    // The screen's area that windows may take, in pixels: the available area of the window
    // system (less the panels and docks of the desktop) within the screen the windows are laid
    // out for (metriques); the latter alone without a window system (offscreen).
    QRect zoneEcran() const;
    // Whether a window system shows the windows (false offscreen, where the screen is not the
    // one the windows are laid out for and nothing frames them).
    static bool surEcran();
    // The title bar and borders the window system gives this top-level window (none before
    // it is shown, and none without a window manager).
    QMargins bords() const;
    // The height in twips from the window's inside top down to which controls anchored at the
    // bottom may go: `concue`, the height the window's layout assumes, or less once the window
    // is shown and its inside is smaller (a title bar thicker than designed, a smaller area).
    int hauteurUtile(int concue) const;
    // The same for the width, for controls anchored at the right edge.
    int largeurUtile(int concue) const;

    // The layouts are designed for a frame of a 270-twip title bar and 60-twip borders: a
    // maximized window's inside starts 270 below the screen's top, a window's inside is its
    // outer height less 390. The vertical correction, in twips, that the frame `bords` of a
    // (not maximized) window calls for: the larger of the title bar's excess (a maximized
    // window keeps its title bar and loses its borders, taken as thick as the side ones) and
    // the whole frame's. 0 without a frame (no window manager, or not framed yet).
    static int correctionCadre(const QMargins &bords);
    // `observateur` is told of every frame a shown window of the program gets or changes to,
    // before that window's own cadreRecu (empty: none); for what the program measures from
    // whichever window the manager frames first.
    static void observerCadres(std::function<void(const QMargins &)> observateur);

    // Twips <-> pixels at the system's fixed 15 twips per pixel (halves away from zero).
    static int pixels(int twips);
    static int twips(int pixels);

    // Places a control in twips inside its parent.
    static void placer(QWidget *controle, int left, int top, int width, int height);
    // Gives a control its system name, as objectName and accessible description.
    static void nommer(QWidget *controle, const QString &nom);
    // Makes `etiquette` the visible label of `controle`: the control's accessible name is the
    // label's text (for controls without visible text, such as lists and fields).
    static void etiqueter(QWidget *controle, QLabel *etiquette);
    static void etiqueter(QWidget *controle, const QString &texte);

    // Creates a control of type T in this window, named and placed in twips.
    template <class T>
    T *creer(const QString &nomControle, int left, int top, int width, int height) {
        T *c = new T(this);
        nommer(c, nomControle);
        placer(c, left, top, width, height);
        return c;
    }

protected:
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_Paint() {}
    virtual void Form_Unload(int &cancel) { (void)cancel; }
    // The window system has given the shown window a frame, or a new one (`bords`).
    virtual void cadreRecu(const QMargins &bords) { (void)bords; }

    // Moves the shown window inside zoneEcran(), its decorations included (made smaller only
    // when larger than the area).
    void tenirDansZone();

    void paintEvent(QPaintEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void changeEvent(QEvent *e) override;
    bool event(QEvent *e) override;

private:
    void activer();
    // Follows the decorations the window system reports: when shown or when they come or
    // change, the window is kept inside zoneEcran().
    void suivreBords(bool montree);
    void redimensionner(const QSize &dedans);

    QString nom_;
    bool charge_ = false;
    bool decharge_ = false;
    bool enDechargement_ = false;
    bool enChargement_ = false;
    bool cacheeAuChargement_ = false;
    bool tailleFixe_ = false;
    qint64 activeeParShow_ = -1; // ms clock of the last Show-made activation
    QMargins bordsVus_;          // the decorations seen last
};

} // namespace album
