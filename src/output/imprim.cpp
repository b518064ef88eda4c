/*
 * Builds the printing window, wires its controls to their handlers, lays out the strip of controls
 * along the bottom and cleans up when the window closes. The constructor creates the controls and
 * then connects them; loading resets the slot values, adds the remaining thumbnails and sizes the
 * page area. The layout code works in twips but reads each control's current pixel geometry, so a
 * control has to be placed before another is aligned on it. Closing clears the mode flags and
 * deletes the slots' working files. At the end, the window registers itself by name so that other
 * code can open it.
 */
#include "output/imprim.h"

#include "output/ajust.h"

#include "output/sourcesphotos.h"
#include "platform/base/erreurs.h"
#include "platform/dialogues/dialogues.h"
#include "platform/dialogues/terminer.h"
#include "platform/fichiers/fichiers.h"
#include "shared/albumcourant.h"
#include "shared/configprog.h"
#include "shared/dossierprog.h"
#include "shared/ecran.h"
#include "shared/formes.h"
#include "shared/liaisons.h"
#include "shared/margimp.h"
#include "shared/paramedition.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>

namespace album::output {

namespace {

// The printable area on the page picture: a dotted outline that lets the mouse through.
class Apercu : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // drawRect with a one-pixel pen covers one pixel more than the rectangle's width and height,
    // so the rectangle is shortened by one each way; otherwise the right and bottom edges would
    // fall outside the widget.
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setPen(QPen(Qt::darkGray, 1, Qt::DotLine));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

// Places a control from twips given as fractions (the page picture's scale is not whole).
void poser(QWidget *c, double left, double top, double width, double height) {
    // At 15 twips a pixel, 840 twips gives 56 pixels. Position and size are rounded separately,
    // and a size that rounds to zero or comes out negative becomes one pixel.
    c->setGeometry(qRound(left / 15.0), qRound(top / 15.0), std::max(1, qRound(width / 15.0)),
                   std::max(1, qRound(height / 15.0)));
}

int haut(const QWidget *c) {
    return Fenetre::twips(c->height());
}
// The first position below the control, y plus height, unlike QRect::bottom(), which is one less.
// A control placed at this value touches the one above without overlapping it.
int bas(const QWidget *c) {
    return Fenetre::twips(c->y() + c->height());
}
int droite(const QWidget *c) {
    return Fenetre::twips(c->x() + c->width());
}
int gauche(const QWidget *c) {
    return Fenetre::twips(c->x());
}
int larg(const QWidget *c) {
    return Fenetre::twips(c->width());
}

} // namespace

// Slots count from 0, so slot 3 gives "photo3.cmp". The folder held in albumcourant wins, and
// repapp() serves only while that one is empty. Form_Unload finds the files to delete through this
// same name.
QString fichierslot(int s) {
    const QString prog = albumcourant.repapp.isEmpty() ? repapp() : albumcourant.repapp;
    return fichiers::joindre(prog,
                             QStringLiteral("photo") + QString::number(s) + QStringLiteral(".cmp"));
}

// The base class paints the picture first, so the frame lies over its outermost pixels. The flag
// is read at each paint: changing cadre or couleurtrace shows only after an update().
void Vignette::paintEvent(QPaintEvent *e) {
    ImageControl::paintEvent(e);
    if (!cadre)
        return;
    QPainter p(this);
    p.setPen(QPen(couleurtrace, 1));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

// The controls must exist before connecter() uses their pointers. This order also means that the
// ranges and values set while building call no handler.
Imprim::Imprim(QWidget *parent) : Fenetre(QStringLiteral("IMPRIM"), parent) {
    setCaption(QStringLiteral("IMPRESSION"));
    construire();
    connecter();
}

Imprim::~Imprim() = default;

// The controls at their design places; `dimensionecran` and `dimpage` move them at opening.
void Imprim::construire() {
    auto bouton = [this](const char *nom, const char *texte, int l, int t, int w, int h) {
        auto *b = creer<QPushButton>(QString::fromLatin1(nom), l, t, w, h);
        b->setText(QString::fromUtf8(texte));
        return b;
    };
    // The background colour shows only because autoFillBackground is on; a plain QLabel leaves its
    // palette's Window colour unpainted.
    auto etiquette = [this](const char *nom, const char *texte, int l, int t, int w, int h,
                            QColor couleur) {
        auto *e = creer<QLabel>(QString::fromLatin1(nom), l, t, w, h);
        e->setText(QString::fromUtf8(texte));
        e->setAutoFillBackground(true);
        QPalette p = e->palette();
        p.setColor(QPalette::Window, couleur);
        p.setColor(QPalette::WindowText, Qt::black);
        e->setPalette(p);
        e->setFrameShape(QFrame::Box);
        return e;
    };
    // Values are twips: a page step of 567 is 10 mm (56.7 twips a millimetre) and a single step of
    // 11 is about 0.2 mm. The bar starts disabled.
    auto barre = [this](const char *nom, QLabel *etiquette, int l, int t, int w) {
        auto *a = creer<QScrollBar>(QString::fromLatin1(nom), l, t, w, 240);
        a->setOrientation(Qt::Horizontal);
        a->setRange(15, 32767);
        a->setSingleStep(11);
        a->setPageStep(567);
        etiqueter(a, etiquette);
        a->setEnabled(false);
        return a;
    };
    const QColor blanc(255, 255, 255), jaune(255, 255, 192);

    F_affich = creer<QGroupBox>(QStringLiteral("F_affich"), 16000, 0, 3000, 4740);
    F_affich->setTitle(QStringLiteral("Photos affichées"));
    F_imprim = creer<QGroupBox>(QStringLiteral("F_imprim"), 16000, 4800, 3000, 8000);
    F_imprim->setTitle(QStringLiteral("Photos  imprimées"));
    auto vignette = [](QWidget *parent, const QString &nom) {
        auto *v = new Vignette(parent);
        nommer(v, nom);
        v->imgmodeaff(1);
        v->cadre = true;
        v->setMouseTracking(true);
        v->hide();
        return v;
    };
    // Only element 0 of each thumbnail array is made here; Form_Load creates the others.
    L_affich[0] = vignette(F_affich, QStringLiteral("L_affich"));
    L_miniat[0] = vignette(F_imprim, QStringLiteral("L_miniat"));

    P_page = creer<QWidget>(QStringLiteral("P_page"), 0, 0, 11906, 12000);
    P_page->setAutoFillBackground(true);
    QPalette pp = P_page->palette();
    pp.setColor(QPalette::Window, Qt::white);
    P_page->setPalette(pp);
    P_page->setMouseTracking(true);
    // Created before the photo controls, the outline lies beneath them, since Qt stacks later
    // siblings on top.
    R_apercu = new Apercu(P_page);
    nommer(R_apercu, QStringLiteral("R_apercu"));
    R_apercu->setAttribute(Qt::WA_TransparentForMouseEvents);
    for (int s = 0; s < NombreSlots; ++s) {
        auto *l = new Vignette(P_page);
        nommer(l, QStringLiteral("L_photo"));
        l->setAccessibleName(QStringLiteral("Photo %1").arg(s + 1));
        l->imgmodeaff(1);
        l->setMouseTracking(true);
        l->hide();
        L_photo[s] = l;
    }
    L_sauvder = new ImageControl(this);
    nommer(L_sauvder, QStringLiteral("L_sauvder"));
    L_sauvder->hide();

    E_surface = etiquette("E_surface", "", 840, 12600, 3720, 255, jaune);
    E_nominal = etiquette("E_nominal", "", 4560, 12600, 7420, 255, jaune);
    E_maximum = etiquette("E_maximum", "", 11980, 12600, 5720, 255, jaune);
    // As wide as the room left of the printable-area label, which it would cover otherwise.
    C_cadre = creer<QCheckBox>(QStringLiteral("C_cadre"), 0, 12600, 840, 255);
    C_cadre->setText(QStringLiteral("Cadre"));
    B_confimp = bouton("B_confimp", "CONFIGURER", 0, 12855, 1500, 250);
    B_imprim = bouton("B_imprim", "IMPRIMER", 0, 13105, 1500, 250);
    B_ajust = bouton("B_ajust", "AJUSTER", 0, 13355, 1500, 250);
    E_margeH = etiquette("E_margeH", "Gauche", 1560, 12855, 3000, 240, blanc);
    A_margeH = barre("A_margeH", E_margeH, 4560, 12855, 4500);
    E_margeV = etiquette("E_margeV", "Haut", 1560, 13110, 3000, 240, blanc);
    A_margeV = barre("A_margeV", E_margeV, 4560, 13110, 4500);
    E_format = etiquette("E_format", "Format", 1560, 13365, 3000, 240, blanc);
    A_format = barre("A_format", E_format, 4560, 13365, 4500);
    // The labels start greyed like the bars they describe.
    for (QLabel *e : {E_margeH, E_margeV, E_format})
        e->setEnabled(false);
    // Positions may be 0, unlike the minimum of 15 that barre() gives. That first range had
    // already pushed the value up to 15, and widening the range leaves it there, so the
    // setValue(0) calls below are needed to start at 0.
    A_margeH->setRange(0, 32767);
    A_margeV->setRange(0, 32767);
    A_margeH->setValue(0);
    A_margeV->setValue(0);
    C_decoupe = creer<QCheckBox>(QStringLiteral("C_decoupe"), 9120, 12855, 1300, 250);
    C_decoupe->setText(QStringLiteral("Découpe"));
    C_decoupe->setEnabled(false);
    B_annuldecoupe = bouton("B_annuldecoupe", "ANNULER", 9120, 13105, 1300, 250);
    B_annuldecoupe->setEnabled(false);
    B_doc = bouton("B_doc", "DOC", 9120, 13355, 1300, 250);
    B_rotation = bouton("B_rotation", "ROTATION", 10480, 12855, 1500, 250);
    B_rotation->setEnabled(false);
    B_centre = bouton("B_centre", "CENTRER", 10480, 13105, 1500, 250);
    B_centre->setEnabled(false);
    B_imprim->setEnabled(false);
    B_finimprim = bouton("B_finimprim", "QUITTER", 17700, 12855, 1500, 750);
    setMouseTracking(true);
}

void Imprim::connecter() {
    // Passing this as the context object ends the connection with the window. The inner lambda
    // takes no argument, so signals carrying a value, such as toggled or valueChanged, can share
    // the same helper; handlers read the state from the control itself.
    auto relier = [this](auto *source, auto signal, void (Imprim::*gestionnaire)()) {
        connect(source, signal, this,
                fin::garde([this, gestionnaire] { (this->*gestionnaire)(); }));
    };
    relier(B_finimprim, &QPushButton::clicked, &Imprim::B_finimprim_Click);
    relier(B_doc, &QPushButton::clicked, &Imprim::B_doc_Click);
    relier(B_ajust, &QPushButton::clicked, &Imprim::B_ajust_Click);
    relier(B_centre, &QPushButton::clicked, &Imprim::B_centre_Click);
    relier(B_imprim, &QPushButton::clicked, &Imprim::B_imprim_Click);
    relier(B_confimp, &QPushButton::clicked, &Imprim::B_confimp_Click);
    relier(C_cadre, &QCheckBox::toggled, &Imprim::C_cadre_Click);
    relier(C_decoupe, &QCheckBox::toggled, &Imprim::C_decoupe_Click);
    relier(B_annuldecoupe, &QPushButton::clicked, &Imprim::B_annuldecoupe_Click);
    relier(B_rotation, &QPushButton::clicked, &Imprim::B_rotation_Click);
    // Change follows the value set by the program too; Scroll follows the thumb.
    relier(A_format, &QScrollBar::valueChanged, &Imprim::A_format_Change);
    relier(A_margeH, &QScrollBar::valueChanged, &Imprim::A_margeH_Change);
    relier(A_margeV, &QScrollBar::valueChanged, &Imprim::A_margeV_Change);
    // The caption goes back to "IMPRESSION" over the surface and the plain controls.
    for (QWidget *w :
         std::initializer_list<QWidget *>{this, P_page, B_annuldecoupe, B_centre, B_confimp, B_doc,
                                          B_finimprim, B_imprim, B_rotation, C_decoupe, E_format,
                                          E_margeH, E_margeV, E_maximum, E_nominal, E_surface}) {
        // Without tracking, Qt sends mouse moves only while a button is held, and the caption
        // would not change on a simple hover.
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
}

// The move is only observed: the event goes on to the base class, so the controls keep their
// normal behaviour.
bool Imprim::eventFilter(QObject *objet, QEvent *evenement) {
    if (evenement->type() == QEvent::MouseMove) {
        // A disabled control gets no events of its own: its parent's surface answers.
        fin::executer([this] { survol(); });
    }
    return Fenetre::eventFilter(objet, evenement);
}

// Runs at each mouse move, so it leaves early when nothing would change. The caption is compared
// as well as titrecour, because either one alone could differ from the plain state.
void Imprim::survol() {
    if (titrecour == 100 && Caption() == QLatin1String("IMPRESSION"))
        return;
    setCaption(QStringLiteral("IMPRESSION"));
    titrecour = 100;
}

// --- Opening, activation, unload -------------------------------------------------------------

void Imprim::Form_Load() {
    // Maximised; the whole screen also where no window manager maximises it.
    if (ecran.largtwips > 0)
        Move(0, 0, ecran.largtwips, ecran.hauttwips);
    // Added to the existing state flags with an OR, so the other window states are kept.
    setWindowState(windowState() | Qt::WindowMaximized);
    photocour = 0;
    dimensionecran();
    titrecour = 100;
    nbimp = 0;
    inittabimp();
    for (int s = 0; s < NombreSlots; ++s) {
        L_photo[s]->imggamma(configprog.gamma);
        L_photo[s]->hide();
        // Column 16 is the occupied flag, stored at index 1 (16 - 15) of the slot's row; 0 marks
        // the slot as free.
        tabimp(s, 16) = 0;
    }
    // Starts at 1 because construire() already made element 0; the same holds for L_miniat below.
    for (int i = 1; i < NombreFenetres; ++i) {
        L_affich[i] = new Vignette(F_affich);
        nommer(L_affich[i], QStringLiteral("L_affich"));
    }
    for (int s = 1; s < NombreSlots; ++s) {
        L_miniat[s] = new Vignette(F_imprim);
        nommer(L_miniat[s], QStringLiteral("L_miniat"));
    }
    // These connections wait until here because most of the thumbnails did not exist when
    // connecter() ran. The index is captured by value, as the lambdas outlive the loop.
    for (int i = 0; i < NombreFenetres; ++i) {
        L_affich[i]->setAccessibleName(QStringLiteral("Photo affichée %1").arg(i + 1));
        L_affich[i]->setMouseTracking(true);
        connect(L_affich[i], &ImageControl::clic, this,
                fin::garde([this, i] { L_affich_Click(i); }));
        connect(L_affich[i], &ImageControl::sourisDeplacee, this,
                [this, i](int, int, int, int) { fin::executer([&] { L_affich_MouseMove(i); }); });
    }
    for (int s = 0; s < NombreSlots; ++s) {
        L_miniat[s]->setAccessibleName(QStringLiteral("Photo imprimée %1").arg(s + 1));
        L_miniat[s]->setMouseTracking(true);
        connect(L_miniat[s], &ImageControl::clic, this,
                fin::garde([this, s] { L_miniat_Click(s); }));
        connect(L_miniat[s], &ImageControl::sourisDeplacee, this,
                [this, s](int, int, int, int) { fin::executer([&] { L_miniat_MouseMove(s); }); });
        connect(L_photo[s], &ImageControl::sourisEnfoncee, this,
                [this, s](int b, int k, int x, int y) {
                    fin::executer([&] { L_photo_MouseDown(s, b, k, x, y); });
                });
        connect(L_photo[s], &ImageControl::sourisDeplacee, this,
                [this, s](int b, int k, int x, int y) {
                    fin::executer([&] { L_photo_MouseMove(s, b, k, x, y); });
                });
        connect(L_photo[s], &ImageControl::sourisRelachee, this,
                [this, s](int b, int k, int x, int y) {
                    fin::executer([&] { L_photo_MouseUp(s, b, k, x, y); });
                });
    }
    // The box starts unchecked, so this emits toggled and C_cadre_Click turns on the border of all
    // the slots. Had it been checked already, Qt would emit nothing and the slots would keep cadre
    // false.
    C_cadre->setChecked(true);
    // The page geometry starts from the top and height of E_surface, hence after dimensionecran()
    // has placed that label.
    dimpage();
    placerminiatures();
    marges();
}

void Imprim::Form_Activate() {
    activee = true;
    if (paramedition().edition == Edition::Photo)
        formes::decharger(QStringLiteral("DOC"));
}

// The cancel argument is ignored, so this handler never holds back the closing. The flags and the
// slot table are reset before the files are touched, so a failed deletion cannot leave them set.
void Imprim::Form_Unload(int &) {
    reglagesactifs = false;
    activee = false;
    decoupefaite = false;
    modedecoupe = false;
    configencours = false;
    inittabimp();
    for (int s = 0; s < NombreSlots; ++s) {
        // A missing file is the normal case; any other failure leaves that name and goes on.
        try {
            // The try block is inside the loop, so a file that cannot be deleted does not stop the
            // deletion of the following ones.
            const QString f = fichierslot(s);
            if (fichiers::existeFichier(f))
                fichiers::Kill(f);
        } catch (const Erreur &) {
        }
    }
    sources().montrerControles();
}

// --- Buttons ---------------------------------------------------------------------------------

void Imprim::B_finimprim_Click() {
    // The adjustment window is closed first, while this window still exists, and only if margimp
    // says it is open.
    if (margimp.ajustouvert)
        formes::decharger(QStringLiteral("AJUST"));
    nbimp = 0;
    Unload();
}

void Imprim::B_doc_Click() {
    // Set before the window is shown, so the topic is already in place when it opens.
    liaisons.rubrique = QStringLiteral("impression");
    formes::forme(QStringLiteral("DOC"))->Show();
}

void Imprim::B_ajust_Click() {
    liaisons.rubrique = QStringLiteral("impression");
    formes::forme(QStringLiteral("AJUST"))->Show();
}

// Affects the page's slots only; the thumbnails keep their own frames. update() is needed because
// the flag acts only at painting.
void Imprim::C_cadre_Click() {
    for (Vignette *l : L_photo) {
        l->cadre = C_cadre->isChecked();
        l->update();
    }
}

// The action completes a French sentence and agrees with "photo": "chargée" gives "La photo n'a
// pas pu être chargée." The error's detail gets a line of its own only when there is one.
void Imprim::signalerimage(const QString &action, const Erreur &e) {
    MsgBox(QStringLiteral("La photo n'a pas pu être ") + action + QStringLiteral(".") +
               QLatin1Char('\r') + e.description() +
               (e.detail().isEmpty() ? QString() : QLatin1Char('\r') + e.detail()),
           vbExclamation, QStringLiteral("IMPRESSION"));
}

// --- Layout ----------------------------------------------------------------------------------

void Imprim::dimensionecran() {
    // The column under C_cadre is one pixel taller than the row beside it: the row goes up
    // so that its last button stays above the bottom too.
    const int pile = haut(C_cadre) + haut(B_confimp) + haut(B_imprim) + haut(B_ajust);
    // With rows 17 pixels high, the column takes 4 x 255 = 1020 twips, against 750 + 255 = 1005
    // for QUITTER and the label row, so y0 goes up by 15 twips, one pixel. The max keeps a shorter
    // column from pushing the strip down.
    const int y0 = hauteurUtile(ecran.hauttwips - 270 - ecran.corrhaut) -
                   std::max(0, pile - haut(B_finimprim) - haut(E_surface));
    const int lt = largeurUtile(ecran.largtwips);
    auto placer = [](QWidget *c, int l, int t, int w, int h) { poser(c, l, t, w, h); };
    // QUITTER goes first, flush with the right and bottom edges: the width of E_maximum is
    // measured from its left side. Sizes read back are whole pixels, so calling this method again
    // causes no drift.
    placer(B_finimprim, lt - larg(B_finimprim), y0 - haut(B_finimprim), larg(B_finimprim),
           haut(B_finimprim));
    const int ts = y0 - haut(B_finimprim) - haut(E_surface);
    // Starts at 840, the design width of C_cadre, and ends where the margin labels end: 4560 - 840
    // = 3720 twips by the design values.
    placer(E_surface, 840, ts, droite(E_margeH) - 840, haut(E_surface));
    placer(E_nominal, droite(E_margeH), ts, droite(B_rotation) - droite(E_margeH), haut(E_nominal));
    placer(E_maximum, droite(E_nominal), ts, gauche(B_finimprim) - droite(E_nominal),
           haut(E_maximum));
    placer(C_cadre, gauche(C_cadre), ts, larg(C_cadre), haut(C_cadre));
    placer(B_confimp, gauche(B_confimp), bas(C_cadre), larg(B_confimp), haut(B_confimp));
    placer(B_imprim, gauche(B_imprim), bas(B_confimp), larg(B_imprim), haut(B_imprim));
    placer(B_ajust, gauche(B_ajust), bas(B_imprim), larg(B_ajust), haut(B_ajust));
    // The control rows start level with QUITTER's top. Three bars of 240 twips and two gaps of 15
    // make 750, exactly its height.
    const int tq = y0 - haut(B_finimprim);
    for (QWidget *c : std::initializer_list<QWidget *>{E_margeH, A_margeH, C_decoupe, B_rotation})
        placer(c, gauche(c), tq, larg(c), haut(c));
    placer(E_margeV, gauche(E_margeV), bas(E_margeH) + 15, larg(E_margeV), haut(E_margeV));
    placer(A_margeV, gauche(A_margeV), bas(A_margeH) + 15, larg(A_margeV), haut(A_margeV));
    placer(E_format, gauche(E_format), bas(E_margeV) + 15, larg(E_format), haut(E_format));
    placer(A_format, gauche(A_format), bas(A_margeV) + 15, larg(A_format), haut(A_format));
    // These buttons are stacked without a gap, each from the bottom of the one just placed, so the
    // order from top to bottom matters.
    placer(B_annuldecoupe, gauche(B_annuldecoupe), bas(C_decoupe), larg(B_annuldecoupe),
           haut(B_annuldecoupe));
    placer(B_centre, gauche(B_centre), bas(B_rotation), larg(B_centre), haut(B_centre));
    placer(B_doc, gauche(B_doc), bas(B_annuldecoupe), larg(B_doc), haut(B_doc));
    // Comes last because it reads the new places of E_nominal, B_rotation and QUITTER, and may
    // move the boundary set above.
    partagerlegendes();
}

// The photo's format and the largest format acceptable share the row from the printable-area
// label to QUITTER's column; they change with each photo and each size. Each keeps its place
// under the controls when its text fits there; otherwise the boundary moves so that the
// largest format is written whole (on a narrow screen the row's end is short).
// Maximized by the window manager, the inside is known only now: the bottom strip follows it.
void Imprim::resizeEvent(QResizeEvent *e) {
    Fenetre::resizeEvent(e);
    // Qt can send a resize before the form is loaded or while it is hidden; nothing is laid out
    // then, and Form_Load calls dimensionecran() itself.
    if (estChargee() && surEcran())
        dimensionecran();
}

void Imprim::partagerlegendes() {
    const int debut = gauche(E_nominal);
    const int fin = gauche(B_finimprim);
    const int ts = Fenetre::twips(E_nominal->y());
    // Width in twips needed to show a label's text whole: the text, both margins, both frame sides
    // and 4 spare pixels. A 300-pixel text with no margin and a 1-pixel frame needs 306 pixels, or
    // 4590 twips. An empty label needs nothing.
    auto besoin = [](const QLabel *e) {
        if (e->text().isEmpty())
            return 0;
        return Fenetre::twips(e->fontMetrics().horizontalAdvance(e->text()) + 2 * e->margin() +
                              2 * e->frameWidth() + 4);
    };
    int limite = droite(B_rotation);
    // With debut 4560, fin 15000 and limite 11980, E_maximum has 3020 twips. If it needs 4000 and
    // E_nominal 5000, the boundary becomes max(9560, 11000) = 11000, and both fit. When the row is
    // too short for the two, the max gives E_nominal its full need first.
    if (besoin(E_maximum) > fin - limite)
        limite = std::max(debut + besoin(E_nominal), fin - besoin(E_maximum));
    // Keeps both widths from going negative. std::clamp requires debut not to exceed fin, so
    // QUITTER has to stand to the right of E_nominal's left edge.
    limite = std::clamp(limite, debut, fin);
    poser(E_nominal, debut, ts, limite - debut, haut(E_nominal));
    poser(E_maximum, limite, ts, fin - limite, haut(E_maximum));
}

// Must run before the window is requested by name; the lambda creates it only on demand. The
// adjustment window is registered along with it because B_ajust_Click opens it by name.
void enregistrerFenetresImpression() {
    formes::enregistrer(QStringLiteral("IMPRIM"), [] { return new Imprim; });
    enregistrerFenetreAjust();
}

} // namespace album::output
