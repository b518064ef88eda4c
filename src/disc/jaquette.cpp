// The jacket window: controls, the two arrangements, loading, the large views and the closing.

#include "disc/jaquette.h"

#include "platform/base/erreurs.h"
#include "platform/controleimage/controleimage.h"
#include "platform/dialoguecommun/imprimante.h"
#include "platform/dialogues/dialogues.h"
#include "platform/dialogues/terminer.h"
#include "platform/fichiers/fichiers.h"
#include "platform/imagerie/imagerie.h"
#include "shared/albumcourant.h"
#include "shared/calimp.h"
#include "shared/configprog.h"
#include "shared/dossierprog.h"
#include "shared/ecran.h"
#include "shared/formes.h"
#include "shared/liaisons.h"
#include "shared/margimp.h"
#include "shared/paramedition.h"
#include "start/configfich.h"

#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>

namespace album::disc {

namespace {

const QChar CR(u'\r');

// An outline drawn on the page preview (the printable area, the two cut frames).
class Contour : public QWidget {
public:
    Contour(QWidget *parent, Qt::PenStyle style) : QWidget(parent), style_(style) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setPen(QPen(style_ == Qt::SolidLine ? Qt::black : Qt::darkGray, 1, style_));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    Qt::PenStyle style_;
};

} // namespace

Jaquette::Jaquette(QWidget *parent) : Fenetre(QStringLiteral("JAQUETTE"), parent) {
    setCaption(QStringLiteral("CREATION JAQUETTE"));
    construire();
}

Jaquette::~Jaquette() = default;

QString Jaquette::fichier(const QString &nom) {
    return albumcourant.unitestock + QLatin1Char('\\') + albumcourant.nomalbum + QLatin1Char('\\') +
           nom;
}

bool Jaquette::ecran800() const {
    return ecran.largecran == 800 && compact800();
}

void Jaquette::effacerbitmaps() {
    for (const char *nom : {"install.bmp", "person.bmp", "jaqav.bmp", "jaqar.bmp"}) {
        try {
            fichiers::Kill(fichier(QString::fromLatin1(nom)));
        } catch (const Erreur &) {
            // Not made yet, or locked: the next composition writes the picture again.
        }
    }
}

// The controls at their design places; the arrangements move them at loading.
void Jaquette::construire() {
    auto image = [this](const char *nom, QWidget *parent) {
        auto *l = new ImageControl(parent);
        nommer(l, QString::fromLatin1(nom));
        l->imgmodeaff(1);
        l->hide();
        return l;
    };
    L_jaq = image("L_jaq", this);
    L_jaq->setAccessibleName(QStringLiteral("Jaquette"));
    L_ident = image("L_ident", this);
    L_ident->setAccessibleName(QStringLiteral("Jaquette d'installation"));

    P_page = creer<QWidget>(QStringLiteral("P_page"), 9100, 0, 6000, 8485);
    P_page->setAccessibleName(QStringLiteral("Aperçu de la page"));
    P_page->setAutoFillBackground(true);
    QPalette pp = P_page->palette();
    pp.setColor(QPalette::Window, Qt::white);
    P_page->setPalette(pp);
    P_page->hide();
    L_appinstall = image("L_appinstall", P_page);
    L_avant = image("L_avant", P_page);
    L_arriere = image("L_arriere", P_page);
    auto contour = [this](const char *nom, Qt::PenStyle style) {
        auto *c = new Contour(P_page, style);
        nommer(c, QString::fromLatin1(nom));
        c->hide();
        return c;
    };
    R_apercu = contour("R_apercu", Qt::DotLine);
    R_apercu->show();
    F_avant = contour("F_avant", Qt::SolidLine);
    F_arriere = contour("F_arriere", Qt::SolidLine);

    F_jaq = creer<QGroupBox>(QStringLiteral("F_jaq"), 0, 9200, 1600, 855);
    F_jaq->setTitle(QStringLiteral("Voir"));
    auto option = [](QGroupBox *cadre, const char *nom, const char *texte) {
        auto *o = new QRadioButton(QString::fromUtf8(texte), cadre);
        nommer(o, QString::fromLatin1(nom));
        return o;
    };
    O_jaqav = option(F_jaq, "O_jaqav", "Jaquette Avant");
    O_jaqar = option(F_jaq, "O_jaqar", "Jaquette arrière");
    F_choix = creer<QGroupBox>(QStringLiteral("F_choix"), 3000, 9200, 1600, 855);
    F_choix->setTitle(QStringLiteral("Imprimer"));
    O_avant = option(F_choix, "O_avant", "Jaquette avant");
    O_arriere = option(F_choix, "O_arriere", "Jaquette arrière");
    O_tout = option(F_choix, "O_tout", "Les deux");
    for (QRadioButton *o : {O_avant, O_arriere, O_tout})
        o->setEnabled(false);

    auto bouton = [this](const char *nom, const char *texte, int largeur, int hauteur) {
        auto *b = creer<QPushButton>(QString::fromLatin1(nom), 0, 9200, largeur, hauteur);
        b->setText(QString::fromUtf8(texte));
        return b;
    };
    B_ajust = bouton("B_ajust", "AJUSTER", 1335, 300);
    B_ajust->setEnabled(false);
    B_confxp = bouton("B_confxp", "CONFIG XP", 1335, 300);
    B_imprim = bouton("B_imprim", "IMPRIMER", 1335, 300);
    B_imprim->setEnabled(false);
    B_doc = bouton("B_doc", "DOC", 1000, 900);
    B_finjaq = bouton("B_finjaq", "QUITTER", 1335, 900);
    E_papier = creer<QLabel>(QStringLiteral("E_papier"), 0, 9200, 1800, 900);
    E_papier->setAlignment(Qt::AlignCenter);
    E_papier->setFrameShape(QFrame::Box);
    etiqueter(E_papier, QStringLiteral("Papier"));

    // The view frame and the notice in the design's 8-point face: their 1500-twip options and
    // the 1800-twip notice hold their whole captions. The print frame keeps the window's type:
    // its options are laid out wide enough for it (`placerchoix`).
    QFont petite(QStringLiteral("Liberation Sans"));
    petite.setPixelSize(11);
    for (QWidget *w : {static_cast<QWidget *>(F_jaq), static_cast<QWidget *>(E_papier)})
        w->setFont(petite);

    auto relier = [this](QAbstractButton *b, void (Jaquette::*h)()) {
        connect(b, &QAbstractButton::clicked, this, fin::garde([this, h] { (this->*h)(); }));
    };
    relier(O_jaqav, &Jaquette::O_jaqav_Click);
    relier(O_jaqar, &Jaquette::O_jaqar_Click);
    relier(O_avant, &Jaquette::O_avant_Click);
    relier(O_arriere, &Jaquette::O_arriere_Click);
    relier(O_tout, &Jaquette::O_tout_Click);
    relier(B_ajust, &Jaquette::B_ajust_Click);
    relier(B_confxp, &Jaquette::B_confxp_Click);
    relier(B_imprim, &Jaquette::B_imprim_Click);
    relier(B_doc, &Jaquette::B_doc_Click);
    relier(B_finjaq, &Jaquette::B_finjaq_Click);
}

// Every screen: the window maximised (unless 800 pixels wide) and the commands in one strip
// along the bottom of the screen.
void Jaquette::dimensionecran() {
    if (!ecran800()) {
        Move(0, 0, ecran.largtwips, ecran.hauttwips - ecran.corrhaut);
        setWindowState(windowState() | Qt::WindowMaximized);
    }
    placerBandeau();
}

// The strip of commands along the bottom of the window's inside.
void Jaquette::placerBandeau() {
    const int haut = hauteurUtile(ecran.hauttwips - 270 - ecran.corrhaut) - 900;
    placer(F_jaq, 0, haut, 1600, 855);
    placer(O_jaqav, 15, 225, 1500, 285);
    placer(O_jaqar, 15, 510, 1500, 285);
    int x = 1600;
    placer(B_ajust, x, haut, 1335, 300);
    placer(B_confxp, x, haut + 300, 1335, 300);
    placer(B_imprim, x, haut + 600, 1335, 300);
    x += 1335;
    placer(F_choix, x, haut, LargeurChoix, 855);
    placerchoix();
    x += LargeurChoix;
    placer(E_papier, x, haut, 1800, 900);
    x += 1800;
    placer(B_doc, x, haut, 1000, 900);
    x = boutonsEdition(x + 1000, haut);
    placer(B_finjaq, x, haut, std::max(1335, largeurUtile(ecran.largtwips - 105) - x), 900);
}

// Maximized by the window manager, the inside is known only now: the strip follows it.
void Jaquette::resizeEvent(QResizeEvent *e) {
    Fenetre::resizeEvent(e);
    if (estChargee() && surEcran())
        placerBandeau();
}

// The print options in the window's type, on two rows as high as the view frame's options and
// clear of the frame's title in that type (the design's three 210-twip rows are lower than the
// type and the option's mark): "Jaquette avant" and "Jaquette arrière" side by side, "Les deux"
// under the first.
void Jaquette::placerchoix() {
    constexpr int Option = (LargeurChoix - 30) / 2;
    placer(O_avant, 15, 255, Option, 285);
    placer(O_arriere, 15 + Option, 255, Option, 285);
    placer(O_tout, 15, 540, Option, 285);
}

// 800-pixel screens: no large view, no page preview; one strip of commands at the top of a
// small window centred on the screen.
void Jaquette::jaq800() {
    Move(Left(), Top(), 12000, 9000);
    F_jaq->hide();
    L_jaq->hide();
    L_ident->hide();
    placer(B_doc, 0, 0, 1000, 900);
    int x = 1000;
    placer(F_choix, x, 0, LargeurChoix, 900);
    placerchoix();
    F_choix->show();
    x += LargeurChoix;
    placer(E_papier, x, 0, 1800, 900);
    x += 1800;
    placer(B_ajust, x, 0, 1335, 300);
    placer(B_confxp, x, 300, 1335, 300);
    placer(B_imprim, x, 600, 1335, 300);
    x += 1335;
    placer(B_finjaq, x, 0, 1335, 900);
    const int largeur = x + 1335 + 60, hauteur = ecran.corrhaut + 1305;
    Move((ecran.largtwips - largeur) / 2, (ecran.hauttwips - hauteur) / 2, largeur, hauteur);
}

void Jaquette::Form_Load() {
    pointeurSablier();
    dimensionecran();
    marges();
    B_ajust->setEnabled(true);
    L_jaq->imggamma(configprog.gamma);
    L_ident->imggamma(configprog.gamma);
    // Opened without the viewer, the window takes the calibration from the viewer INI as the
    // viewer's start does, so that the jackets print where the calibration put them.
    if (!albumcourant.visuactive) {
        const QString ini =
            fichiers::joindre(albumcourant.repapp.isEmpty() ? repapp() : albumcourant.repapp,
                              paramedition().inialbum);
        if (fichiers::existeFichier(ini)) {
            const start::CorrectionsLues lues = start::lectinialb();
            calimp.deltah = lues.deltah.value_or(calimp.deltah);
            calimp.deltav = lues.deltav.value_or(calimp.deltav);
        }
    }
    E_papier->setText(QStringList{QStringLiteral("Attention !"), QStringLiteral("Le papier"),
                                  QStringLiteral("doit être configuré"),
                                  QStringLiteral("en Portrait")}
                          .join(QLatin1Char('\n')));
    valeurs();
    if (!charger()) {
        pointeurNormal();
        Unload();
        return;
    }
    if (!ecran800()) {
        // The installation insert beside the large view, in the proportions it is printed in.
        try {
            L_ident->imgcharge(fichier(QStringLiteral("install.bmp")));
            placer(L_ident, largeurvueavant(), 0, arrondi(1701 * 9000.0 / v.jaqavh), 9000);
            L_ident->show();
        } catch (const Erreur &) {
            // No installation insert made yet: the large view shows alone.
        }
    }
    if (ecran800()) {
        pointeurNormal();
        MsgBox(QStringList{QStringLiteral("Cette configuration d'écran ne permet pas une vision "
                                          "détaillée des jaquettes."),
                           QStringLiteral("Utiliser au moins 1024x768 ."),
                           QStringLiteral("Mais les jaquettes peuvent être imprimées.")}
                   .join(CR),
               vbExclamation, QStringLiteral("APERCU JAQUETTES"));
        jaq800();
    } else {
        O_jaqav->setChecked(true);
        O_jaqav_Click();
    }
    pointeurNormal();
}

bool Jaquette::ecrire(const Picture &image, const QString &nom) {
    try {
        imagerie::sauve(image, fichiers::hoteEcriture(fichier(nom)), imagerie::FormatBmp, 24, 0);
        return true;
    } catch (const Erreur &e) {
        pointeurNormal();
        MsgBox(QStringList{QStringLiteral("Le fichier ") + fichier(nom) +
                               QStringLiteral(" ne peut pas être écrit."),
                           e.detail().isEmpty() ? e.description() : e.detail(),
                           QStringLiteral("Les jaquettes ne sont pas créées.")}
                   .join(CR),
               vbExclamation, QStringLiteral("CREATION JAQUETTE"));
        return false;
    }
}

void Jaquette::valeurs() {
    v = Valeurs();
}

void Jaquette::O_jaqav_Click() {
    validation(false, false, false, false, false, false);
    effaceroptions();
    affichjaqav();
}

void Jaquette::O_jaqar_Click() {
    validation(false, false, false, false, false, false);
    effaceroptions();
    L_ident->hide();
    affichjaqar();
}

void Jaquette::affichjaqav() {
    setCaption(QStringLiteral("JAQUETTE AVANT"));
    placer(L_jaq, 0, 0, largeurvueavant(), 9000);
    try {
        L_jaq->imgcharge(fichier(QStringLiteral("jaqav.bmp")));
    } catch (const Erreur &) {
        // No front made yet, or unreadable: the view stays empty until the next composition.
    }
    L_jaq->show();
}

void Jaquette::affichjaqar() {
    setCaption(QStringLiteral("JAQUETTE ARRIERE"));
    placer(L_jaq, 0, 0, 8533, v.jaqarh);
    try {
        L_jaq->imgcharge(fichier(QStringLiteral("jaqar.bmp")));
    } catch (const Erreur &) {
        // No back made yet, or unreadable: the view stays empty until the next composition.
    }
    L_jaq->show();
}

void Jaquette::effaceroptions() {
    for (QRadioButton *o : {O_avant, O_arriere, O_tout}) {
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
}

void Jaquette::validation(bool imprimer, bool options, bool cadreavant, bool cadrearriere,
                          bool imageavant, bool imagearriere) {
    B_imprim->setEnabled(imprimer);
    for (QRadioButton *o : {O_avant, O_arriere, O_tout})
        o->setEnabled(options);
    F_avant->setVisible(cadreavant);
    F_arriere->setVisible(cadrearriere);
    L_avant->setVisible(imageavant);
    L_arriere->setVisible(imagearriere);
}

void Jaquette::B_ajust_Click() {
    if (ajusterrubrique())
        liaisons.rubrique = QStringLiteral("jaquette");
    formes::forme(QStringLiteral("AJUST"))->Show();
}

void Jaquette::B_doc_Click() {
    liaisons.rubrique = QStringLiteral("jaquette");
    formes::forme(QStringLiteral("DOC"))->Show();
}

// QUITTER: the calibration window closed, the viewer INI (which holds the calibration) copied
// to the album's copies, the window closed.
void Jaquette::B_finjaq_Click() {
    if (margimp.ajustouvert)
        formes::decharger(QStringLiteral("AJUST"));
    const ParamEdition &p = paramedition();
    const QString prog = albumcourant.repapp.isEmpty() ? repapp() : albumcourant.repapp;
    const QString ini = fichiers::joindre(prog, p.inialbum);
    QStringList copies{fichier(p.copieinialbum),
                       fichiers::joindre(prog, albumcourant.nomalbum + p.extinialbum)};
    if (configprog.sauvegarde.toLower() == QLatin1String("oui"))
        copies << QStringLiteral("C:\\") + albumcourant.nomalbum + QLatin1Char('\\') +
                      p.copieinialbum;
    for (const QString &c : copies) {
        try {
            fichiers::FileCopy(ini, c);
        } catch (const Erreur &) {
            // A missing INI or a copy that cannot be made keeps the calibration where it is.
        }
    }
    Unload();
}

void Jaquette::Form_Unload(int &) {
    fermer();
}

} // namespace album::disc
