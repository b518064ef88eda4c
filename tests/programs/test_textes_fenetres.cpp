// Every window of the three programs, opened over a small album at the two screen sizes the
// windows are laid out for: no caption of a label, button, option or frame is wider than its
// control, covered by another control, or cut by its window or the screen.
// Run on a real X server under a window manager (a test program with a ServeurX), the
// manager's work area is made the case's size and each window is measured once the manager
// has framed it, its title bar and borders included.
#include "comments/textphot.h"
#include "editions/postcard/saisie_cartes.h"
#include "editions/wedding/mariage.h"
#include "output/envoi.h"
#include "output/imprim.h"
#include "persons/person.h"
#include "platform/base/metriques.h"
#include "platform/controleimage/controleimage.h"
#include "platform/dao/dao.h"
#include "platform/dialogues/dialogues.h"
#include "platform/dialogues/terminer.h"
#include "platform/fichiers/fichiers.h"
#include "platform/grille/grille.h"
#include "platform/imagerie/imagerie.h"
#include "programs/commun/programme.h"
#include "scanner/scanner.h"
#include "shared/albumcourant.h"
#include "shared/basealbum.h"
#include "shared/choixvisu.h"
#include "shared/configprog.h"
#include "shared/ecran.h"
#include "shared/etat.h"
#include "shared/etatscan.h"
#include "shared/fenphotos.h"
#include "shared/formes.h"
#include "shared/liaisons.h"
#include "shared/paramedition.h"
#include "start/accueil.h"
#include "start/configfich.h"
#include "start/marqueur.h"
#include "start/service.h"
#include "support/album_demo.h"
#include "support/environnement.h"
#include "support/script.h"
#include "support/serveur_x.h"
#include "viewer/affich.h"
#include "viewer/affichag.h"
#include "viewer/controles.h"
#include "viewer/photo.h"
#include "viewer/reglages.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFontDatabase>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextDocument>
#include <QtCore/qtestsupport_core.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace album::test {
namespace {

struct Programme {
    const char *nom;
    Edition edition;
    void (*fenetresEdition)();
};
const Programme programmes[] = {
    {"brivalon", Edition::Photo, nullptr},
    {"brisomel", Edition::CartesPostales, cartes::enregistrerFenetres},
    {"briquane", Edition::Mariage, mariage::enregistrerFenetres},
};
const QSize ecrans[] = {{1280, 1024}, {1024, 768}};

// The windows not opened by name: the photo windows are the viewer's array (formes::photo);
// the recovery window sets the album's database aside, so it opens last (etats).
bool horsEssai(const QString &nom) {
    return nom == QLatin1String("AFFICHAG") || nom == QLatin1String("Transfert");
}

// The vertical correction the start window measures from its frame: 0 offscreen, under a
// window manager the one its title bar and borders call for (measured in SetUp).
int correctionMesuree = 0;

// The frame the window manager gives a window of the program, measured as the start window
// measures it once framed.
int correctionDuGestionnaire() {
    Fenetre f(QStringLiteral("MESURE"));
    f.Move(0, 0, 3000, 3000);
    f.show();
    (void)QTest::qWaitFor([&f] { return f.frameGeometry() != f.geometry(); }, 3000);
    return Fenetre::correctionCadre(f.bords());
}

// A photo of the album with a text comment ("<binder>\<photo>"), found by creerAlbum.
QString photoCommentee;

void numerosDisque() {
    try {
        dao::Database db(albumcourant.chembd);
        basealbum::ajoutintcdromid(db);
    } catch (const Erreur &) {
        // An edition whose photos carry no disc number.
    }
}

// What a window needs before it opens as the user opens it: the state the program is in when
// the menu shows it, and the boxes of its opening answered.
struct Ouverture {
    const char *fenetre;
    void (*avant)(Environnement &env);
};
const Ouverture ouvertures[] = {
    // Photos of the same name in two binders are recorded once, so the entry window counts
    // more photos than rows.
    {"SAISIE",
     [](Environnement &) { dialogues::script().boite(QStringLiteral("CORRECTION"), {}, vbOK); }},
    // The recovery from the album's disc, the user going on past the warning.
    {"Transfert",
     [](Environnement &env) {
         env.monter('E');
         dialogues::script()
             .boite(QStringLiteral("TRANSFERT ALBUM"), {}, vbOK)
             .boite(QStringLiteral("ATTENTION"), {}, vbYes);
     }},
    // A photo's text comment, opened from the viewer.
    {"texte",
     [](Environnement &) {
         fenphotos.hautvisu = ecran.hauttwips - 840;
         fenphotos.photocom = photoCommentee;
         fenphotos.avectexte = true;
     }},
    {"DOC", [](Environnement &) { liaisons.rubrique = QStringLiteral("depart"); }},
    {"Config", [](Environnement &) { liaisons.initfait = true; }},
    // The viewer opened over the album on its storage unit.
    {"Chargement",
     [](Environnement &) {
         albumcourant.albumstock = true;
         albumcourant.visuactive = true;
     }},
    // The search window reads the disc number of each photo, which the viewer's load adds
    // and the menu drops.
    {"PHOTO", [](Environnement &) { numerosDisque(); }},
    {"AFFICH", [](Environnement &) { numerosDisque(); }},
    // The person card, opened from the search window's persons list.
    {"PERSEL",
     [](Environnement &) {
         if (!paramedition().personnes)
             return;
         dao::Database db(albumcourant.chembd);
         dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT personnage FROM personnages"));
         liaisons.nomperson = rs.Fields(0).toString();
     }},
};

// The demonstration photos and texts as an album "DEMO" on D:, with its marker.
void creerAlbum(Environnement &env) {
    const QString album = test::creerAlbumDemo(env);
    {
        // Every photo recorded, as in an album in use.
        dao::Database db(QStringLiteral("D:\\DEMO\\donnees\\DEMO.mdb"));
        QDirIterator it(album + QStringLiteral("/photos"), {QStringLiteral("*.jpg")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo f(it.next());
            db.Execute(
                QStringLiteral("INSERT OR IGNORE INTO photos (repertoire, fichier) VALUES (?, ?)"),
                {f.dir().dirName(), f.completeBaseName().toLower()});
            QFile::copy(f.filePath(), album + QStringLiteral("/miniatur/") + f.dir().dirName() +
                                          QLatin1Char('/') + f.completeBaseName() +
                                          paramedition().extminiature);
        }
    }
    QDirIterator textes(album + QStringLiteral("/texte"), {QStringLiteral("*.rtf")}, QDir::Files,
                        QDirIterator::Subdirectories);
    if (textes.hasNext()) {
        const QFileInfo f(textes.next());
        photoCommentee = f.dir().dirName() + QLatin1Char('\\') + f.completeBaseName();
    }
    start::Marqueur m;
    m.nomalbum = QStringLiteral("DEMO");
    m.nombd = QStringLiteral("DEMO.mdb");
    m.numversion = paramedition().versionentiere ? QStringLiteral("1") : QStringLiteral("1.01");
    m.titrealbum = QStringLiteral("Démonstration");
    m.datealbum = QStringLiteral("01/02/2024");
    const QString marqueur = QStringLiteral("D:\\") + paramedition().repmarqueur;
    fichiers::creerDossiers(marqueur);
    fichiers::ecrireTexte(marqueur + QLatin1Char('\\') + paramedition().fichmarqueur,
                          start::textefichapp(m));
    // The album's disc in E:, its marker at the root, for the recovery window.
    const QString disque = env.ajouterLecteur('E', QStringLiteral("cdrom"));
    test::copierArbre(album, disque + QStringLiteral("/DEMO"));
    // Written from outside: the program writes nothing on a disc.
    QFile f(disque + QLatin1Char('/') + paramedition().fichmarqueur);
    if (f.open(QIODevice::WriteOnly))
        f.write(start::textefichapp(m).toLatin1());
}

QString sansEsperluette(QString t) {
    t.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    t.remove(QLatin1Char('&'));
    t.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return t;
}

// Width the text takes in the widget's font, its longest line (the height is not compared:
// a caption on one line is not cut by a pixel of its descent).
QSize tailleTexte(const QWidget *w, const QString &texte) {
    const QFontMetrics fm = w->fontMetrics();
    int largeur = 0;
    for (const QString &l : texte.split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))))
        largeur = std::max(largeur, fm.horizontalAdvance(l));
    return {largeur, 0};
}

// The place the caption needs and the place the control gives it, in the control's pixels.
struct Legende {
    QString texte;
    QSize besoin;
    QRect place;
};

std::optional<Legende> legende(QWidget *w) {
    if (auto *l = qobject_cast<QLabel *>(w)) {
        if (l->text().isEmpty() || !l->pixmap().isNull())
            return std::nullopt;
        QString t = l->text();
        if (Qt::mightBeRichText(t)) {
            QTextDocument d;
            d.setHtml(t);
            t = d.toPlainText();
        }
        const QRect place =
            l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        if (l->wordWrap())
            return Legende{t, {0, l->heightForWidth(l->width())}, {0, 0, 0, l->height()}};
        return Legende{t, tailleTexte(l, t), place};
    }
    if (auto *b = qobject_cast<QPushButton *>(w)) {
        if (b->text().isEmpty())
            return std::nullopt;
        QStyleOptionButton o;
        o.initFrom(b);
        o.rect = b->rect();
        const QRect place = b->style()->subElementRect(QStyle::SE_PushButtonContents, &o, b);
        QSize besoin = tailleTexte(b, sansEsperluette(b->text()));
        if (!b->icon().isNull())
            besoin.rwidth() += b->iconSize().width() + 4;
        return Legende{b->text(), besoin, place};
    }
    if (qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w)) {
        auto *b = static_cast<QAbstractButton *>(w);
        if (b->text().isEmpty())
            return std::nullopt;
        QStyleOptionButton o;
        o.initFrom(b);
        o.rect = b->rect();
        const auto element = qobject_cast<QCheckBox *>(w) ? QStyle::SE_CheckBoxContents
                                                          : QStyle::SE_RadioButtonContents;
        const QRect place = b->style()->subElementRect(element, &o, b);
        return Legende{b->text(), tailleTexte(b, sansEsperluette(b->text())), place};
    }
    if (auto *g = qobject_cast<QGroupBox *>(w)) {
        if (g->title().isEmpty())
            return std::nullopt;
        // The title sits in the frame's top line, between the two corners.
        const QSize t = tailleTexte(g, sansEsperluette(g->title()));
        return Legende{g->title(), {t.width() + 12, 0}, QRect(0, 0, g->width(), 0)};
    }
    return std::nullopt;
}

// What is wrong with one visible control: its caption cut, covered by a sibling drawn over it,
// or the control itself past its parent or the screen.
QStringList defauts(QWidget *fenetre, QWidget *w, const QRect &ecranRect) {
    QStringList r;
    const QString nom = w->objectName().isEmpty()
                            ? QString::fromLatin1(w->metaObject()->className())
                            : w->objectName();
    const auto l = legende(w);
    const bool ecrit = l.has_value();
    if (l &&
        (l->besoin.width() > l->place.width() + 1 || l->besoin.height() > l->place.height() + 1) &&
        !(l->besoin.height() == 0 && l->besoin.width() <= l->place.width() + 1))
        r << QStringLiteral("%1 « %2 »: texte de %3 x %4 px pour %5 x %6 px")
                 .arg(nom, l->texte)
                 .arg(l->besoin.width())
                 .arg(l->besoin.height())
                 .arg(l->place.width())
                 .arg(l->place.height());
    const bool controle =
        ecrit || qobject_cast<QScrollBar *>(w) || qobject_cast<QAbstractButton *>(w);
    if (!controle)
        return r;
    QWidget *parent = w->parentWidget();
    if (parent && parent != fenetre->parentWidget() && !parent->rect().contains(w->geometry()))
        r << QStringLiteral("%1: dépasse de %2 (%3,%4 %5 x %6 dans %7 x %8)")
                 .arg(nom, parent->objectName())
                 .arg(w->x())
                 .arg(w->y())
                 .arg(w->width())
                 .arg(w->height())
                 .arg(parent->width())
                 .arg(parent->height());
    // Screen position as the window places it. Offscreen, its Move sets the outer corner,
    // whatever frame the platform adds around the client area; under a window manager the
    // client area is where the manager put it.
    const QRect global(Fenetre::surEcran()
                           ? w->mapToGlobal(QPoint(0, 0))
                           : fenetre->frameGeometry().topLeft() + w->mapTo(fenetre, QPoint(0, 0)),
                       w->size());
    if (!ecranRect.contains(global))
        r << QStringLiteral("%1: hors de l'écran (%2,%3 %4 x %5)")
                 .arg(nom)
                 .arg(global.x())
                 .arg(global.y())
                 .arg(global.width())
                 .arg(global.height());
    if (!ecrit || !parent)
        return r;
    // Siblings created later are drawn over it: what counts is the place its text takes.
    QRect texte = w->geometry();
    if (auto *e = qobject_cast<QLabel *>(w); e && !e->wordWrap())
        texte =
            QStyle::alignedRect(
                e->layoutDirection(), e->alignment(),
                QSize(std::min(l->besoin.width(), l->place.width()), l->place.height()), l->place)
                .translated(w->pos());
    const QObjectList freres = parent->children();
    bool apres = false;
    for (QObject *o : freres) {
        if (o == w) {
            apres = true;
            continue;
        }
        auto *f = qobject_cast<QWidget *>(o);
        if (!apres || !f || !f->isVisible() || f->isWindow())
            continue;
        const QRect commun = f->geometry().intersected(texte);
        if (commun.width() > 2 && commun.height() > 2)
            r << QStringLiteral("%1 « %2 »: recouvert par %3")
                     .arg(nom, l->texte,
                          f->objectName().isEmpty()
                              ? QString::fromLatin1(f->metaObject()->className())
                              : f->objectName());
    }
    return r;
}

// The place a caption's text takes in its control: a label's as aligned, an option's or a box's
// after its indicator, a button's centred.
QRect placeTexte(QWidget *w, const Legende &l) {
    const int largeur = std::min(l.besoin.width(), l.place.width());
    if (auto *e = qobject_cast<QLabel *>(w))
        return e->wordWrap() ? w->rect()
                             : QStyle::alignedRect(e->layoutDirection(), e->alignment(),
                                                   QSize(largeur, l.place.height()), l.place);
    if (qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w))
        return QRect(l.place.left(), l.place.top(), largeur, l.place.height());
    if (qobject_cast<QPushButton *>(w))
        return QStyle::alignedRect(w->layoutDirection(), Qt::AlignCenter,
                                   QSize(largeur, l.place.height()), l.place);
    return {};
}

bool controleVisible(const QWidget *f) {
    return qobject_cast<const QAbstractButton *>(f) || qobject_cast<const QLineEdit *>(f) ||
           qobject_cast<const QAbstractScrollArea *>(f) || qobject_cast<const QScrollBar *>(f) ||
           qobject_cast<const QComboBox *>(f) || qobject_cast<const QAbstractSpinBox *>(f) ||
           qobject_cast<const QGroupBox *>(f) ||
           (qobject_cast<const QLabel *>(f) && !static_cast<const QLabel *>(f)->text().isEmpty());
}

// A caption whose text runs into a control of another frame (its siblings are seen by
// `defauts`): the text is partly hidden under it, or drawn over it.
QStringList chevauchements(QWidget *fenetre, QWidget *w) {
    QStringList r;
    const auto l = legende(w);
    if (!l || qobject_cast<QGroupBox *>(w))
        return r;
    // A caption ending flush against the next control is cut by it as soon as the screen's
    // font draws a pixel wider: one blank pixel at least stands between them.
    const QRect texte =
        placeTexte(w, *l).adjusted(0, 0, 1, 0).translated(w->mapTo(fenetre, QPoint(0, 0)));
    for (QWidget *f : fenetre->findChildren<QWidget *>()) {
        if (f == w || !f->isVisible() || f->isWindow() || !controleVisible(f) ||
            f->isAncestorOf(w) || w->isAncestorOf(f))
            continue;
        // Parts of a composite control (a list's scroll bar, a box's field) belong to it.
        if (qobject_cast<QAbstractScrollArea *>(f->parentWidget()) ||
            qobject_cast<QAbstractScrollArea *>(
                f->parentWidget() ? f->parentWidget()->parentWidget() : nullptr) ||
            qobject_cast<QComboBox *>(f->parentWidget()) ||
            qobject_cast<QAbstractSpinBox *>(f->parentWidget()))
            continue;
        // A label without a background of its own hides nothing beyond its text.
        QRect autre(QPoint(0, 0), f->size());
        if (auto *e = qobject_cast<QLabel *>(f); e && !e->autoFillBackground())
            if (const auto le = legende(f))
                autre = placeTexte(f, *le);
        autre.translate(f->mapTo(fenetre, QPoint(0, 0)));
        const QRect commun = autre.intersected(texte);
        if (commun.width() > 0 && commun.height() > 2)
            r << QStringLiteral("%1 « %2 »: sous %3 ou sur lui")
                     .arg(w->objectName(), l->texte,
                          f->objectName().isEmpty()
                              ? QString::fromLatin1(f->metaObject()->className())
                              : f->objectName());
    }
    return r;
}

// Entries and headings that the control gives a fixed width: an entry of a list of several
// columns (each column's width) and a heading of a grid (its column's width). The values in a
// grid's cells may be cut, as in any table; its headings may not.
QStringList entreesCoupees(QWidget *w) {
    QStringList r;
    const QString nom = w->objectName();
    if (auto *l = qobject_cast<QListWidget *>(w); l && l->gridSize().isValid()) {
        const int place = l->gridSize().width() -
                          2 * l->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, l) - 2;
        for (int i = 0; i < l->count(); ++i) {
            const int besoin = QFontMetrics(l->font()).horizontalAdvance(l->item(i)->text());
            if (besoin > place)
                r << QStringLiteral("%1 « %2 »: entrée de %3 px dans une colonne de %4 px")
                         .arg(nom, l->item(i)->text())
                         .arg(besoin)
                         .arg(place);
        }
    }
    if (auto *g = qobject_cast<Grille *>(w)) {
        for (int ligne = 0; ligne < g->FixedRows() && ligne < g->rowCount(); ++ligne)
            for (int c = 0; c < g->columnCount(); ++c) {
                const QTableWidgetItem *i = g->item(ligne, c);
                if (!i || i->text().isEmpty() || g->isColumnHidden(c) || g->columnWidth(c) == 0)
                    continue;
                const QFont police = i->data(Qt::FontRole).isValid() ? i->font() : g->font();
                const int besoin = QFontMetrics(police).horizontalAdvance(i->text());
                // The text stands inside the focus frame's margins and the grid line.
                const int place =
                    g->columnWidth(c) -
                    2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1) - 2;
                if (besoin > place)
                    r << QStringLiteral("%1 « %2 »: en-tête de %3 px dans une colonne de %4 px")
                             .arg(nom, i->text())
                             .arg(besoin)
                             .arg(place);
            }
    }
    return r;
}

QStringList defautsFenetre(QWidget *fenetre, const QSize &taille) {
    QStringList r;
    const QRect ecranRect(QPoint(0, 0), taille);
    // The whole window, its title bar and borders included when a window manager frames it;
    // offscreen, the platform's frame is none a user sees.
    const QRect g = Fenetre::surEcran()
                        ? fenetre->frameGeometry()
                        : QRect(fenetre->frameGeometry().topLeft(), fenetre->size());
    if (!ecranRect.contains(g))
        r << QStringLiteral("la fenêtre dépasse l'écran (%1,%2 %3 x %4)")
                 .arg(g.x())
                 .arg(g.y())
                 .arg(g.width())
                 .arg(g.height());
    for (QWidget *w : fenetre->findChildren<QWidget *>())
        if (w->isVisible() && !w->isWindow())
            r << defauts(fenetre, w, ecranRect) << entreesCoupees(w) << chevauchements(fenetre, w);
    return r;
}

// The album as the programs hold it once started over it: every process-wide record put back,
// then the album, its configuration and the screen of the case.
void etatAlbum(const Environnement &env, const QSize &taille) {
    reinitialiserEtat();
    albumcourant.unitestock = QStringLiteral("D:");
    albumcourant.repapp = env.dossierProg();
    start::lectfichapp();
    // The album as the viewer opens it: the disc drive and its database.
    albumcourant.lecteur = QStringLiteral("D");
    albumcourant.chembd = QStringLiteral("D:\\DEMO\\donnees\\DEMO.mdb");
    start::lectini();
    configprog.sauvegarde = QStringLiteral("non");
    liaisons.initfait = true;
    metriques::definirEcran(taille.width(), taille.height());
    ecran.largecran = taille.width();
    ecran.hautecran = taille.height();
    ecran.largtwips = taille.width() * TwipsParPixel;
    ecran.hauttwips = taille.height() * TwipsParPixel;
    ecran.hautdepart = HauteurDepartConcue + correctionMesuree;
    ecran.corrhaut = correctionMesuree;
}

// The configuration files of the album in the program folder and in the album, as the start-up
// leaves them: the album list of the structure window reads them.
void configurerAlbum(const Environnement &env) {
    etatAlbum(env, {1280, 1024});
    start::creatini();
    start::creatinialb();
    start::copieconfig();
}

// A welcome photo that is not one of the album's: its window tells it on a red line.
void photoAccueilEtrangere(const Environnement &env) {
    const QString dossier = env.dossierLecteur('D') + QStringLiteral("/DEMO/accueil");
    QDir().mkpath(dossier);
    QImage i(64, 48, QImage::Format_RGB888);
    i.fill(Qt::darkGreen);
    i.save(dossier + QStringLiteral("/etrangere.jpg"));
}

// Windows measured in a later state than their opening: what the user does first, and the
// window then measured (the one opened when null).
struct Etat {
    const char *nom;
    const char *fenetre;
    std::function<QWidget *(Fenetre *)> faire;
    void (*avant)() = nullptr; // the state the window opens in
};

// The scanner window opened by "Ouvrir" in the entry window, on a binder of the album.
void scannerOuvrir() {
    liaisons.modeacquis = QStringLiteral("ouvrir");
    liaisons.acquisencours = true;
    etatscan.repouvrir =
        QStringLiteral("D:\\DEMO\\photos\\") + photoCommentee.section(QLatin1Char('\\'), 0, 0);
}

// The first file of the opening frame pointed at and chosen: the picture is the work photo.
QWidget *photoOuverte(Fenetre *f) {
    auto *s = dynamic_cast<scanner::Scanner *>(f);
    if (!s || !s->L_fichouvrir || s->L_fichouvrir->count() == 0)
        return nullptr;
    QWidget *vue = s->L_fichouvrir->viewport();
    const QPoint p = s->L_fichouvrir->visualItemRect(s->L_fichouvrir->item(0)).center();
    for (const QEvent::Type t :
         {QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        const Qt::MouseButton b = t == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(t, p, vue->mapToGlobal(p), b,
                      t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(vue, &e);
    }
    return s;
}

// The first `nombre` photos of the album chosen and shown in the open (empty) frame, as the
// search window shows them.
void montrerPhotos(int nombre) {
    dao::Database db(albumcourant.chembd);
    dao::Recordset rs =
        db.OpenRecordset(QStringLiteral("SELECT compteur, repertoire, fichier FROM photos"));
    for (int k = 1; k <= nombre && !rs.Eof(); ++k, rs.MoveNext()) {
        choixvisu.choixphotos[k] = {rs.Fields(0).toInt(), 1};
        choixvisu.imagechoix[k] = rs.Fields(1).toString() + QLatin1Char('\\') +
                                  rs.Fields(2).toString() + QStringLiteral(".jpg");
    }
    albumcourant.nomalbumc = albumcourant.nomalbum;
    gestionnaire([] { viewer::ouvaffich(); });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QWidget *apresRemiseAZero(Fenetre *) {
    montrerPhotos(1);
    viewer::razphoto();
    return viewer::panneau();
}

// The panel once one correction is moved to the end that writes its longest caption, on the
// photo window clicked first.
std::function<QWidget *(Fenetre *)> apresCorrection(QScrollBar *viewer::Controles::*barre,
                                                    bool minimum) {
    return [barre, minimum](Fenetre *) -> QWidget * {
        montrerPhotos(1);
        viewer::Controles *p = viewer::panneau();
        viewer::Affichag *f = viewer::photoFenetre(0);
        if (!p || !f) {
            ADD_FAILURE() << "pas de photo affichée";
            return nullptr;
        }
        f->L_photo_Click();
        QScrollBar *b = p->*barre;
        b->setSliderPosition(minimum ? b->minimum() : b->maximum());
        b->setValue(minimum ? b->minimum() : b->maximum());
        return p;
    };
}

// The effects panel open on each effect in turn, its value at the top: the last is measured.
QWidget *effetsOuverts(Fenetre *) {
    montrerPhotos(1);
    viewer::Controles *p = viewer::panneau();
    viewer::Affichag *f = viewer::photoFenetre(0);
    if (!p || !f || !p->B_effets->isVisible())
        return nullptr;
    f->L_photo_Click();
    p->B_effets_Click();
    for (int i = 0; i < int(p->O_effets.size()); ++i) {
        p->O_effets[i]->setChecked(true);
        p->O_effet_Click(i);
        p->A_effet->setValue(p->A_effet->maximum());
    }
    return p;
}

// The printing window with two photos of the viewer placed on the page, the last centred.
QWidget *photosPlacees(Fenetre *) {
    montrerPhotos(2);
    if (!formes::connu(QStringLiteral("IMPRIM")))
        return nullptr;
    output::Imprim *i = formes::de<output::Imprim>(QStringLiteral("IMPRIM"));
    i->Show();
    if (i->estDechargee() || !i->isVisible()) {
        ADD_FAILURE() << "IMPRIM non ouverte";
        return nullptr;
    }
    // Maximised, as a window manager gives it the screen (see ouvrir).
    QApplication::processEvents();
    if (!Fenetre::surEcran() && (i->windowState() & Qt::WindowMaximized)) {
        i->move(0, 0);
        i->resize(ecran.largecran, ecran.hautecran);
    }
    for (int k = 0; k < 2; ++k)
        i->L_affich_Click(k);
    i->B_centre_Click();
    return i;
}

// The sending window: the first event chosen, then its first photo, prepared for sending.
QWidget *photoPreparee(Fenetre *f) {
    auto *e = dynamic_cast<output::Envoi *>(f);
    if (!e || e->L_evenement->count() == 0) {
        ADD_FAILURE() << "ENVOI sans événement";
        return nullptr;
    }
    e->L_evenement->setCurrentRow(0);
    e->L_evenement_Click();
    if (e->L_fichier->count() == 0) {
        ADD_FAILURE() << "ENVOI sans photo";
        return nullptr;
    }
    const QRect r = e->L_fichier->visualItemRect(e->L_fichier->item(0));
    e->L_fichier_MouseMove(Fenetre::twips(r.center().y()));
    e->L_fichier_MouseDown();
    e->L_fichier_MouseUp();
    if (!e->L_photo->isVisible())
        ADD_FAILURE() << "ENVOI: photo non préparée";
    return e;
}

// The scanner once a picture has come in: the scanned picture made ready as the acquisition
// does (the commented photo stands for what the scanner gives).
QWidget *photoNumerisee(Fenetre *f) {
    auto *s = dynamic_cast<scanner::Scanner *>(f);
    if (!s)
        return nullptr;
    const QString chemin =
        QStringLiteral("D:\\DEMO\\photos\\") + photoCommentee + QStringLiteral(".jpg");
    s->L_photo->setPicture(imagerie::charge(fichiers::hote(chemin)).image);
    s->preparerscan();
    return s;
}

// The register of persons with its first person chosen (identity photo shown).
QWidget *personneChoisie(Fenetre *f) {
    auto *p = dynamic_cast<persons::Person *>(f);
    if (!p)
        return nullptr;
    if (p->G_photo->Rows() < 2) {
        ADD_FAILURE() << "PERSON sans personnage";
        return nullptr;
    }
    p->G_photo->setRow(1);
    p->G_photo->setCol(1);
    p->G_photo_Click();
    return p;
}

// The viewer's comment window with the commented photo chosen: its fields filled.
QWidget *photoChoisie(Fenetre *f) {
    auto *v = dynamic_cast<comments::Textphot *>(f);
    if (!v)
        return nullptr;
    const QList<QListWidgetItem *> classeurs = v->L_repertoire->findItems(
        photoCommentee.section(QLatin1Char('\\'), 0, 0), Qt::MatchFixedString);
    if (!classeurs.isEmpty())
        v->L_repertoire->setCurrentItem(classeurs.first());
    v->L_repertoire_Click();
    comments::Textphot::selectionner(v->L_fichier, photoCommentee.section(QLatin1Char('\\'), 1));
    v->L_fichier_MouseDown();
    v->L_fichier_MouseUp();
    return v;
}

const Etat etats[] = {
    {"Accueil, photo hors de l'album", "Accueil",
     [](Fenetre *f) -> QWidget * {
         static_cast<start::Accueil *>(f)->infophoto(QStringLiteral("etrangere"));
         return f;
     }},
    {"PHOTO, miniatures trouvées", "PHOTO",
     [](Fenetre *f) -> QWidget * {
         auto *p = dynamic_cast<viewer::Photo *>(f);
         if (p)
             p->recherche();
         return p;
     }},
    {"PHOTO, tableau trouvé", "PHOTO",
     [](Fenetre *f) -> QWidget * {
         auto *p = dynamic_cast<viewer::Photo *>(f);
         if (p) {
             p->O_donn->setChecked(true);
             p->O_donn_Click();
         }
         return p;
     }},
    {"CONTROLES, réglages remis à zéro", "AFFICH", apresRemiseAZero},
    {"CONTROLES, intensité", "AFFICH", apresCorrection(&viewer::Controles::A_intensite, true)},
    {"CONTROLES, contraste", "AFFICH", apresCorrection(&viewer::Controles::A_contraste, true)},
    {"CONTROLES, netteté", "AFFICH", apresCorrection(&viewer::Controles::A_nettete, true)},
    {"CONTROLES, saturation", "AFFICH", apresCorrection(&viewer::Controles::A_saturation, true)},
    {"CONTROLES, angle", "AFFICH", apresCorrection(&viewer::Controles::A_angle, true)},
    {"CONTROLES, zoom", "AFFICH", apresCorrection(&viewer::Controles::A_zoom, false)},
    {"CONTROLES, gamma", "AFFICH", apresCorrection(&viewer::Controles::A_gamma, false)},
    {"CONTROLES, effets", "AFFICH", effetsOuverts},
    {"IMPRIM, photos placées", "AFFICH", photosPlacees},
    {"ENVOI, photo préparée", "ENVOI", photoPreparee},
    {"SCANNER, photo numérisée", "SCANNER", photoNumerisee},
    {"PERSON, personnage choisi", "PERSON", personneChoisie},
    {"SCANNER, CHARGER PHOTO", "SCANNER", [](Fenetre *f) -> QWidget * { return f; }, scannerOuvrir},
    {"SCANNER, photo ouverte", "SCANNER", photoOuverte, scannerOuvrir},
    {"TEXTPHOT, photo choisie", "TEXTPHOT", photoChoisie},
    {"TEXTCART, photo choisie", "TEXTCART", photoChoisie},
    {"TEXTMAR, photo choisie", "TEXTMAR", photoChoisie},
    {"Transfert", "Transfert", [](Fenetre *f) -> QWidget * { return f; }},
};

class TextesFenetres : public ::testing::TestWithParam<std::tuple<Programme, QSize>> {
protected:
    void SetUp() override {
        prog = std::get<0>(GetParam());
        taille = std::get<1>(GetParam());
        lieredition(prog.edition);
        env.installerDonnees();
        env.ajouterLecteur('D');
        creerAlbum(env);
        configurerAlbum(env);
        photoAccueilEtrangere(env);
        // The wedding album's viewer reads the photos of the copy on C:.
        if (prog.edition == Edition::Mariage)
            test::copierArbre(env.dossierLecteur('D') + QStringLiteral("/DEMO"),
                              env.dossierLecteur('C') + QStringLiteral("/DEMO"));
        // The album's disc is in its drive for the recovery only: otherwise the start-up
        // takes the disc's road.
        env.demonter('E');
        // Under a window manager the screen's available area is the case's size.
        if (ServeurX *x = ServeurX::courant()) {
            ASSERT_TRUE(x->zoneDeTravail(taille));
            ASSERT_TRUE(QTest::qWaitFor(
                [this] {
                    return QGuiApplication::primaryScreen()->availableGeometry() ==
                           QRect(QPoint(0, 0), taille);
                },
                10000));
            correctionMesuree = correctionDuGestionnaire();
        }
        programme::enregistrerFenetres();
        if (prog.fenetresEdition)
            prog.fenetresEdition();
    }
    void TearDown() override {
        dialogues::script().reinitialiser();
        reinitialiserEtat();
    }

    // Opens a window by name as the menu does, the album in place and the boxes of its
    // opening answered; null when it is not shown.
    Fenetre *ouvrir(const QString &nom, void (*avant)() = nullptr) {
        etatAlbum(env, taille);
        dialogues::script().reinitialiser();
        for (const Ouverture &o : ouvertures)
            if (nom == QLatin1String(o.fenetre))
                o.avant(env);
        if (avant)
            avant();
        Fenetre *f = nullptr;
        try {
            gestionnaire([&] {
                f = formes::forme(nom);
                if (formes::estProvisoire(f)) {
                    f = nullptr;
                    return;
                }
                if (!f->estDechargee())
                    f->Show();
            });
        } catch (const std::exception &e) {
            nonOuvertes << nom + QStringLiteral(": ") + QString::fromUtf8(e.what());
            return nullptr;
        }
        QApplication::processEvents();
        // The offscreen platform's screen is not the one the test sets: a maximised window
        // gets the size a window manager would give it on that screen.
        if (f && formes::chargee(nom) && !Fenetre::surEcran() &&
            (f->windowState() & Qt::WindowMaximized)) {
            f->move(0, 0);
            f->resize(taille);
        }
        if (!f || !formes::chargee(nom) || !f->isVisible())
            return nullptr;
        return f;
    }

    // Names every fault of a shown window (and keeps its picture when asked); a window whose
    // opening asked something this test did not answer is not laid out as the user sees it:
    // it is listed, not measured.
    void mesurer(const QString &nom, QWidget *f) {
        QApplication::processEvents();
        if (f && f->isVisible())
            cadree(f);
        if (f && !dialogues::script().problemes().isEmpty()) {
            nonOuvertes << nom + QStringLiteral(": ") + dialogues::script().problemes().join(' ');
            return;
        }
        if (!f || !f->isVisible())
            return;
        // $ALBUMKIT_CAPTURES names a folder where each window's picture is kept, for a look.
        const QString captures = qEnvironmentVariable("ALBUMKIT_CAPTURES");
        if (!captures.isEmpty())
            f->grab().save(QStringLiteral("%1/%2_%3_%4.png")
                               .arg(captures, QString::fromLatin1(prog.nom))
                               .arg(taille.width())
                               .arg(QString(nom).replace(QRegularExpression("[^A-Za-z0-9]+"),
                                                         QStringLiteral("_"))));
        for (const QString &d : defautsFenetre(f, taille))
            ADD_FAILURE() << prog.nom << " " << taille.width() << "x" << taille.height() << " "
                          << nom.toStdString() << ": " << d.toStdString();
    }

    // Under a window manager: waits until the manager has framed the window and the window
    // has answered (its outer size asked again, kept inside the available area).
    static void cadree(QWidget *f) {
        ServeurX *x = ServeurX::courant();
        if (!x)
            return;
        QWidget *fenetre = f->window();
        // A window without decorations (none here so far) is measured after the wait.
        (void)QTest::qWaitFor([fenetre] { return fenetre->frameGeometry() != fenetre->geometry(); },
                              3000);
        for (int i = 0; i < 3; ++i) {
            x->xdotool({QStringLiteral("getmouselocation")});
            QGuiApplication::sync();
            QApplication::processEvents();
        }
        // The manager may place the window again a moment later (a window shown anew once the
        // window it belongs to is framed): its place is measured once it is inside the screen,
        // or after a wait.
        (void)QTest::qWaitFor(
            [fenetre] {
                return QGuiApplication::primaryScreen()->availableGeometry().contains(
                    fenetre->frameGeometry());
            },
            2500);
    }

    void fermer() {
        formes::toutDecharger();
        fin::reinitialiser();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    Programme prog{};
    QSize taille;
    Environnement env;
    QStringList nonOuvertes;
};

TEST_P(TextesFenetres, AucunTexteCoupeNiRecouvert) {
    // Metrics of the real fonts (fontconfig), never the offscreen platform's fallback.
    ASSERT_TRUE(QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")));
    for (const QString &nom : formes::noms()) {
        if (horsEssai(nom))
            continue;
        mesurer(nom, ouvrir(nom));
        fermer();
    }
    for (const Etat &e : etats) {
        const QString fenetre = QString::fromLatin1(e.fenetre);
        // The recovery is in the menu of the editions that have it only.
        if (!formes::connu(fenetre) ||
            (fenetre == QLatin1String("Transfert") && !paramedition().recuperation))
            continue;
        Fenetre *f = ouvrir(fenetre, e.avant);
        QWidget *w = nullptr;
        if (f)
            gestionnaire([&] { w = e.faire(f); });
        mesurer(QString::fromUtf8(e.nom), w);
        fermer();
    }
    for (const QString &n : nonOuvertes)
        ADD_FAILURE() << prog.nom << " " << taille.width() << " non ouverte: " << n.toStdString();
}

std::string nomCas(const ::testing::TestParamInfo<std::tuple<Programme, QSize>> &i) {
    return std::string(std::get<0>(i.param).nom) + "_" +
           std::to_string(std::get<1>(i.param).width());
}

INSTANTIATE_TEST_SUITE_P(Programmes, TextesFenetres,
                         ::testing::Combine(::testing::ValuesIn(programmes),
                                            ::testing::ValuesIn(ecrans)),
                         nomCas);

} // namespace
} // namespace album::test
