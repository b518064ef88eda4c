#include "platform/dialogues/fenetre.h"

#include "platform/base/metriques.h"
#include "platform/dialogues/terminer.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <cmath>

namespace album {

namespace {

constexpr int twipsParPixel = 15;
// The platform echoes an activation made by Show() a moment later; within this delay the echo
// is not a second activation.
constexpr qint64 echoActivationMs = 1000;

QPointer<Fenetre> &fenetreActive() {
    static QPointer<Fenetre> f;
    return f;
}

std::function<void(const QMargins &)> &observateurCadres() {
    static std::function<void(const QMargins &)> f;
    return f;
}

QString texteEtiquette(QString t) {
    t.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    t.remove(QLatin1Char('&'));
    t.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    t.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return t.simplified();
}

bool sansEcran() {
    return !Fenetre::surEcran();
}

} // namespace

Fenetre::Fenetre(const QString &nom, QWidget *parent) : QWidget(parent, Qt::Window), nom_(nom) {
    setObjectName(nom);
    setAccessibleDescription(nom);
    setAttribute(Qt::WA_DeleteOnClose, false);
}

Fenetre::~Fenetre() {
    if (fenetreActive() == this)
        fenetreActive() = nullptr;
}

void Fenetre::Load() {
    if (charge_ || decharge_)
        return;
    charge_ = true; // before Form_Load: a reference to the window from its own load is no reload
    enChargement_ = true;
    try {
        Form_Load();
    } catch (const FinProgramme &) {
        enChargement_ = false; // the program ends: the window stays as its load left it
        throw;
    } catch (...) {
        // A window whose load failed is unloaded, so that the next reference loads it afresh
        // instead of showing it half made. Form_Unload is not run: it would work on what the
        // load did not make.
        enChargement_ = false;
        decharge_ = true;
        hide();
        if (fenetreActive() == this)
            fenetreActive() = nullptr;
        deleteLater();
        throw;
    }
    enChargement_ = false;
}

void Fenetre::Show() {
    Load();
    if (decharge_) // unloaded by its own Form_Load
        return;
    show();
    raise();
    activateWindow();
    activeeParShow_ = QDateTime::currentMSecsSinceEpoch();
    activer();
}

void Fenetre::Hide() {
    if (enChargement_)
        cacheeAuChargement_ = true;
    hide();
    if (fenetreActive() == this)
        fenetreActive() = nullptr;
}

bool Fenetre::Unload() {
    if (decharge_ || enDechargement_)
        return decharge_;
    if (!charge_) { // never loaded: nothing to tell it, only to destroy it
        decharge_ = true;
        Hide();
        deleteLater();
        return true;
    }
    enDechargement_ = true;
    int cancel = 0;
    try {
        Form_Unload(cancel);
    } catch (...) {
        enDechargement_ = false;
        throw;
    }
    enDechargement_ = false;
    if (cancel != 0)
        return false;
    decharge_ = true;
    Hide();
    deleteLater();
    return true;
}

void Fenetre::Refresh() {
    if (isVisible())
        repaint();
}

int Fenetre::Left() const {
    return twips(frameGeometry().x());
}

int Fenetre::Top() const {
    return twips(frameGeometry().y());
}

int Fenetre::Width() const {
    return twips(frameGeometry().width());
}

int Fenetre::Height() const {
    return twips(frameGeometry().height());
}

int Fenetre::ScaleWidth() const {
    return twips(width());
}

int Fenetre::ScaleHeight() const {
    return twips(height());
}

void Fenetre::Move(int left, int top, int width, int height) {
    // The frame (title bar, borders) is the window system's: the outer size asked for is
    // reached by sizing the inside by the outer size less the frame's current thickness.
    const QMargins b = bords();
    move(pixels(left), pixels(top));
    const int l = width < 0 ? this->width() : std::max(0, pixels(width) - b.left() - b.right());
    const int h = height < 0 ? this->height() : std::max(0, pixels(height) - b.top() - b.bottom());
    redimensionner(QSize(l, h));
    tenirDansZone();
}

void Fenetre::fixerTaille() {
    tailleFixe_ = true;
    setFixedSize(size());
}

// A window of fixed size takes a new one as its only size: a plain resize would stay within
// the old bounds.
void Fenetre::redimensionner(const QSize &dedans) {
    if (tailleFixe_)
        setFixedSize(dedans);
    else
        resize(dedans);
}

int Fenetre::hauteurUtile(int concue) const {
    if (!surEcran() || !isVisible())
        return concue;
    return std::min(concue, ScaleHeight());
}

int Fenetre::largeurUtile(int concue) const {
    if (!surEcran() || !isVisible())
        return concue;
    return std::min(concue, ScaleWidth());
}

int Fenetre::correctionCadre(const QMargins &bords) {
    if (bords.isNull())
        return 0;
    constexpr int barreConcue = 270, cadreConcu = 390;
    const int barre = std::max(0, bords.top() - std::max(bords.left(), bords.right()));
    return std::max(twips(barre) - barreConcue, twips(bords.top() + bords.bottom()) - cadreConcu);
}

void Fenetre::observerCadres(std::function<void(const QMargins &)> observateur) {
    observateurCadres() = std::move(observateur);
}

bool Fenetre::surEcran() {
    return QGuiApplication::platformName() != QLatin1String("offscreen");
}

QMargins Fenetre::bords() const {
    if (!isWindow())
        return {};
    const QRect cadre = frameGeometry();
    const QRect dedans = geometry();
    return {dedans.left() - cadre.left(), dedans.top() - cadre.top(),
            cadre.right() - dedans.right(), cadre.bottom() - dedans.bottom()};
}

QRect Fenetre::zoneEcran() const {
    QScreen *s = screen();
    const QPoint origine = s && !sansEcran() ? s->geometry().topLeft() : QPoint(0, 0);
    QRect zone(origine, QSize(metriques::largeurEcran(), metriques::hauteurEcran()));
    if (s && !sansEcran())
        zone &= s->availableGeometry();
    return zone;
}

void Fenetre::suivreBords(bool montree) {
    if (!isWindow() || !isVisible() || sansEcran())
        return;
    const QMargins b = bords();
    const bool nouveaux = b != bordsVus_;
    bordsVus_ = b;
    if (montree || nouveaux)
        tenirDansZone();
    if (nouveaux && !b.isNull()) {
        if (observateurCadres())
            observateurCadres()(b);
        cadreRecu(b);
    }
}

void Fenetre::tenirDansZone() {
    if (!isWindow() || !isVisible() || sansEcran() ||
        (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    const QRect zone = zoneEcran();
    const QRect cadre = frameGeometry();
    if (zone.isEmpty() || zone.contains(cadre))
        return;
    const QMargins b = bords();
    const QSize dedans(std::min(width(), zone.width() - b.left() - b.right()),
                       std::min(height(), zone.height() - b.top() - b.bottom()));
    const QSize dehors = dedans.grownBy(b);
    move(std::clamp(cadre.x(), zone.left(), zone.right() + 1 - dehors.width()),
         std::clamp(cadre.y(), zone.top(), zone.bottom() + 1 - dehors.height()));
    if (dedans != size())
        redimensionner(dedans);
}

Fenetre *Fenetre::active() {
    return fenetreActive();
}

int Fenetre::pixels(int twips) {
    return static_cast<int>(std::lround(twips / static_cast<double>(twipsParPixel)));
}

int Fenetre::twips(int pixels) {
    return pixels * twipsParPixel;
}

void Fenetre::placer(QWidget *controle, int left, int top, int width, int height) {
    controle->setGeometry(pixels(left), pixels(top), pixels(width), pixels(height));
}

void Fenetre::nommer(QWidget *controle, const QString &nom) {
    controle->setObjectName(nom);
    controle->setAccessibleDescription(nom);
}

void Fenetre::etiqueter(QWidget *controle, QLabel *etiquette) {
    etiquette->setBuddy(controle);
    etiqueter(controle, etiquette->text());
}

void Fenetre::etiqueter(QWidget *controle, const QString &texte) {
    controle->setAccessibleName(texteEtiquette(texte));
}

void Fenetre::activer() {
    if (fenetreActive() == this)
        return;
    fenetreActive() = this;
    Form_Activate();
}

void Fenetre::paintEvent(QPaintEvent *e) {
    QWidget::paintEvent(e);
    // Events come from Qt's loop: an end or an unhandled failure stops here (fin::executer).
    if (charge_ && !decharge_)
        fin::executer([this] { Form_Paint(); });
}

void Fenetre::closeEvent(QCloseEvent *e) {
    // The close box unloads; a cancelled Form_Unload keeps the window open.
    bool decharge = decharge_;
    if (!decharge && !fin::executer([&] { decharge = Unload(); }))
        decharge = true; // the program ended in Form_Unload
    if (decharge)
        e->accept();
    else
        e->ignore();
}

bool Fenetre::event(QEvent *e) {
    const bool r = QWidget::event(e);
    switch (e->type()) {
    case QEvent::Show:
        suivreBords(true);
        break;
    case QEvent::Move:
    case QEvent::Resize:
        suivreBords(false);
        break;
    default:
        break;
    }
    return r;
}

void Fenetre::changeEvent(QEvent *e) {
    QWidget::changeEvent(e);
    if (e->type() != QEvent::ActivationChange || !isActiveWindow() || !charge_ || decharge_)
        return;
    const qint64 maintenant = QDateTime::currentMSecsSinceEpoch();
    if (activeeParShow_ >= 0 && maintenant - activeeParShow_ < echoActivationMs)
        activeeParShow_ = -1; // the echo of Show's own activation
    else
        fin::executer([this] { activer(); });
    // A window activated while a message box waits (the late echo of the click that opened the
    // box, with the windows its activation raises) must not cover the box: the box comes back
    // on top, its buttons within reach of the mouse.
    QWidget *boite = QApplication::activeModalWidget();
    if (boite && boite != this && boite->isVisible()) {
        boite->raise();
        boite->activateWindow();
    }
}

} // namespace album
