// The viewer frame `AFFICH`, `ouvaffich` and `fermaffich`.
#include "viewer/affich.h"

#include "viewer/affichag.h"
#include "viewer/controles.h"
#include "viewer/procedures.h"
#include "viewer/reglages.h"

#include "platform/base/erreurs.h"
#include "platform/dialogues/dialogues.h"
#include "platform/dialogues/terminer.h"
#include "shared/albumcourant.h"
#include "shared/choixvisu.h"
#include "shared/ecran.h"
#include "shared/fenphotos.h"
#include "shared/formes.h"
#include "shared/paramedition.h"
#include "shared/zoneimage.h"

#include <QEvent>
#include <QLoggingCategory>
#include <QMdiArea>
#include <QVBoxLayout>

namespace album::viewer {

namespace {

Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)

// Columns and rows of the mosaic by window count.
constexpr std::array<std::array<qint32, 2>, 7> Mosaique = {
    {{0, 0}, {1, 1}, {2, 1}, {2, 2}, {2, 2}, {3, 2}, {3, 2}}};

bool fermetureEnCours = false;

} // namespace

const EditionAffich &editionaffich() {
    static const EditionAffich photo = [] {
        EditionAffich e;
        e.partiel = QStringLiteral("  [partiel]");
        e.audio = true;
        e.sanscom = QStringLiteral("Pas de commentaire texte ou audio pour cette photo");
        e.uniteangle = QStringLiteral(" deg");
        e.angleraz = QStringLiteral("Angle= 0 deg");
        e.angleneutre = QStringLiteral("Ang:0");
        e.zoomneutre = QStringLiteral("Zoom:1");
        e.textcom = QStringLiteral("TEXTPHOT");
        return e;
    }();
    static const EditionAffich cartes = [] {
        EditionAffich e;
        e.partiel = QStringLiteral("  (partiel)");
        e.audio = false;
        e.sanscom = QStringLiteral("Pas de commentaire pour cette photo");
        e.uniteangle = QStringLiteral(" degrés");
        e.angleraz = QStringLiteral("Angle= 0 degrés");
        e.angleneutre = QStringLiteral("Angle= 0 degrés");
        e.zoomneutre = QStringLiteral("Zoom= 1");
        e.effets = false;
        e.yeuxrouges = false;
        e.muet = false;
        e.imprimadroite = true;
        e.textcom = QStringLiteral("TEXTCART");
        return e;
    }();
    static const EditionAffich mariage = [] {
        EditionAffich e = photo;
        e.uniteangle = QStringLiteral(" degrés");
        e.angleraz = QStringLiteral("Angle= 0 degrés");
        e.effets = false;
        e.finyeuxrouges = true;
        e.textcom = QStringLiteral("TEXTMAR");
        return e;
    }();
    switch (paramedition().edition) {
    case Edition::CartesPostales:
        return cartes;
    case Edition::Mariage:
        return mariage;
    default:
        return photo;
    }
}

Affich *frame() {
    if (!formes::chargee(QStringLiteral("AFFICH")))
        return nullptr;
    return formes::de<Affich>(QStringLiteral("AFFICH"));
}

Controles *panneau() {
    if (!formes::chargee(QStringLiteral("CONTROLES")))
        return nullptr;
    return formes::de<Controles>(QStringLiteral("CONTROLES"));
}

Affichag *photoFenetre(int k) {
    if (k < 0 || k >= fenphotos.nbfen || k >= fenphotos.fenetres.size())
        return nullptr;
    Fenetre *f = fenphotos.fenetres[k];
    // A window being loaded is in the registry before it is in the table.
    if (!f && formes::photoChargee(k))
        f = formes::photo(k);
    if (!f || f->estDechargee())
        return nullptr;
    return qobject_cast<Affichag *>(f);
}

QString nomSansDossier(const QString &chemin) {
    QString s = chemin;
    for (int i = 0; i < 4; ++i) {
        const qsizetype p = s.indexOf(QLatin1Char('\\'));
        if (p >= 0)
            s = s.mid(p + 1);
    }
    return s.left(std::max<qsizetype>(0, s.size() - 4));
}

Affich::Affich(QWidget *parent) : Fenetre(QStringLiteral("AFFICH"), parent) {
    setCaption(QStringLiteral("AFFICHAGE PHOTOS"));
    zone = new QMdiArea(this);
    nommer(zone, QStringLiteral("Z_mosaique"));
    zone->setBackground(QColor(128, 128, 128));
    zone->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    zone->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->addWidget(zone);
    zone->installEventFilter(this);
}

QSize Affich::tailleMosaique() const {
    if (!surEcran() || !isVisible() || (windowState() & Qt::WindowMinimized))
        return {};
    return {twips(zone->width()), twips(zone->height())};
}

void Affich::placerZone() {
    if (!surEcran())
        return;
    int bas = 0;
    Controles *p = panneau();
    if (p && p->isVisible() && isVisible()) {
        const int basCadre = mapToGlobal(QPoint(0, height())).y();
        bas = std::clamp(basCadre - p->frameGeometry().top(), 0, height());
    }
    if (layout()->contentsMargins().bottom() != bas)
        layout()->setContentsMargins(0, 0, 0, bas);
}

bool Affich::event(QEvent *e) {
    const bool r = Fenetre::event(e);
    switch (e->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
        placerZone();
        lierPanneau();
        break;
    // The frame is managed by the time it is painted or activated, whichever the manager's
    // events bring first.
    case QEvent::Paint:
    case QEvent::ActivationChange:
        lierPanneau();
        break;
    default:
        break;
    }
    return r;
}

// The panel, shown at the frame's load, came to the window manager before the frame: the
// manager then took it for an ordinary window (the window it is a tool of was not managed
// yet). Once the manager has framed the frame, the panel is shown to it again.
void Affich::lierPanneau() {
    if (panneauLie_ || !isVisible() || bords().isNull())
        return;
    panneauLie_ = true;
    Controles *p = panneau();
    if (!p || !p->isVisible() || p->windowType() != Qt::Tool)
        return;
    p->hide();
    p->show();
}

bool Affich::eventFilter(QObject *o, QEvent *e) {
    if (o == zone && e->type() == QEvent::Resize) {
        const QSize t = tailleMosaique();
        if (t.isValid() && t != tailleZone_) {
            tailleZone_ = t;
            for (int k = 0; k < fenphotos.nbfen; ++k)
                if (Affichag *f = photoFenetre(k))
                    fin::executer([f] { f->replacer(); });
        }
    }
    return Fenetre::eventFilter(o, e);
}

bool Affich::trouverPhoto(qint32 compteur) {
    try {
        D_photos.Refresh();
        dao::Recordset &rs = D_photos.Recordset();
        if (compteur == 0)
            return false;
        rs.FindFirst({{QStringLiteral("compteur"), compteur}});
        return !rs.NoMatch();
    } catch (const Erreur &e) {
        qCWarning(lc) << "photo introuvable" << compteur << e.what();
        return false;
    }
}

void Affich::Form_Load() {
    setWindowState(Qt::WindowMaximized);
    resize(pixels(ecran.largtwips), pixels(ecran.hauttwips));
    fenphotos.fenactive = fenphotos.numfen = fenphotos.nbfen = 0;
    if (formes::chargee(QStringLiteral("PHOTO")))
        formes::forme(QStringLiteral("PHOTO"))->Hide();
    defregl(false, false, false, false, false);
    for (int n = 1; n <= 6; ++n)
        fenphotos.mosaique[n] = Mosaique[n];
    formes::forme(QStringLiteral("CONTROLES"))->Show();
    fenphotos.largvisu = ecran.largtwips;
    fenphotos.hautvisu = ecran.hauttwips - 840 - ecran.corrhaut;
    D_photos.DatabaseName = albumcourant.chembd;
    D_photos.RecordSource = QStringLiteral("photos");
    ouvaffich();
    if (choixvisu.autredisque && fenphotos.affichencours)
        setCaption(choixvisu.infoaffich);
}

void Affich::Form_Activate() {
    formes::decharger(QStringLiteral("DOC"));
    // The frame fills the screen: activated (shown, or a photo window clicked) it would cover
    // the control panel below the photos, which must stay reachable.
    if (formes::chargee(QStringLiteral("CONTROLES"))) {
        QWidget *c = formes::forme(QStringLiteral("CONTROLES"));
        if (c->isVisible())
            c->raise();
    }
}

// The close box runs `fermaffich`; the close goes on.
void Affich::Form_Unload(int &) {
    if (!fermetureEnCours)
        fermaffich();
    D_photos.Close();
}

void ouvaffich() {
    if (const auto &edition = proceduresvisu().ouvaffich) {
        edition();
        return;
    }
    Affich *a = frame();
    if (!a)
        return;
    const EditionAffich &e = editionaffich();
    if (e.audio)
        formes::decharger(QStringLiteral("texte"));
    fenphotos.nbfen = 0;
    for (int k = 1; k <= PlacesChoix; ++k) {
        if (choixvisu.imagechoix[k].isEmpty())
            continue;
        fenphotos.imagefen[fenphotos.nbfen] = choixvisu.imagechoix[k];
        // The slideshow's photo is the one at `rangphoto` of the result; a mosaic's the chosen.
        fenphotos.compteurfen[fenphotos.nbfen] = fenphotos.affichencours
                                                     ? choixvisu.trouve(choixvisu.rangphoto)
                                                     : choixvisu.choixphotos[k][0];
        ++fenphotos.nbfen;
    }
    for (int k = fenphotos.nbfen; k <= FenetresMax; ++k)
        fenphotos.compteurfen[k] = 0;
    const int courante = std::clamp(fenphotos.numfen, 0, std::max(0, fenphotos.nbfen - 1));
    fenphotos.fichcourant = nomSansDossier(fenphotos.imagefen[courante]);
    a->trouverPhoto(fenphotos.compteurfen[courante]);
    a->setCaption(choixvisu.infoaffich);
    chargerfenetresphotos();
}

void chargerfenetresphotos() {
    // The windows of the previous call go: their full-size pictures would pile up at each step
    // of a slideshow.
    for (int k = 0; k < formes::NombrePhotos; ++k)
        formes::dechargerPhoto(k);
    fenphotos.fenetres = QVector<Fenetre *>(fenphotos.nbfen + 1, nullptr);
    for (int n = 0; n < fenphotos.nbfen; ++n) {
        pointeurSablier();
        try {
            fenphotos.fenetres[n] = formes::photo(n);
        } catch (const Erreur &err) {
            qCWarning(lc) << "fenêtre photo" << n << err.what();
        }
        pointeurNormal();
    }
    fenphotos.numfen = 0;
    if (Affichag *f = photoFenetre(0))
        f->Refresh();
}

void fermaffich() {
    if (fermetureEnCours)
        return;
    fermetureEnCours = true;
    fenphotos.prefixetitre.clear();
    for (int n = 0; n < fenphotos.nbfen && n < FenetresMax; ++n) {
        fenphotos.reglfait[n] = false;
        fenphotos.drapfen1[n] = false;
        fenphotos.valfen[n] = 0;
        fenphotos.textefen[n].clear();
        fenphotos.geomfen[n] = {};
        fenphotos.reglages[n] = {};
        formes::dechargerPhoto(n);
    }
    for (int n = 0; n < formes::NombrePhotos; ++n)
        formes::dechargerPhoto(n);
    // Entries stay for readers that walk 0 to nbfen - 1; the windows are gone.
    fenphotos.fenetres.fill(nullptr);
    fenphotos.affichencours = false;
    // Neither the next viewing nor the scanner starts in a marking mode.
    zoneimage.yeuxrouges = false;
    fenphotos.modeeffet = false;
    formes::decharger(QStringLiteral("AFFICH"));
    formes::decharger(QStringLiteral("CONTROLES"));
    const EditionAffich &e = editionaffich();
    formes::decharger(e.textcom);
    if (e.audio)
        formes::decharger(QStringLiteral("texte"));
    // The viewer's documentation goes with it: left alone over the search window, it would
    // tell of a panel that is no longer there.
    formes::decharger(QStringLiteral("DOC"));
    fermetureEnCours = false;
    // The viewer comes back only if it is open: loading it afresh here would run its opening
    // checks (and may end the program) for a frame opened without it.
    if (formes::chargee(QStringLiteral("PHOTO")))
        formes::forme(QStringLiteral("PHOTO"))->Show();
}

void enregistrerFenetresAffichage() {
    formes::enregistrer(QStringLiteral("AFFICH"), [] { return new Affich; });
    formes::enregistrer(QStringLiteral("AFFICHAG"), [] { return new Affichag; });
    formes::enregistrer(QStringLiteral("CONTROLES"), [] { return new Controles; });
}

} // namespace album::viewer
