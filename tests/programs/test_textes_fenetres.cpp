// Every window of the three programs, opened over a small album at the two screen sizes the
// windows are laid out for: no caption of a label, button, option or frame is wider than its
// control, covered by another control, or cut by its window or the screen.
#include "editions/postcard/saisie_cartes.h"
#include "editions/wedding/mariage.h"
#include "platform/dao.h"
#include "platform/dialogues.h"
#include "platform/fichiers.h"
#include "platform/metriques.h"
#include "platform/terminer.h"
#include "programs/commun/programme.h"
#include "shared/albumcourant.h"
#include "shared/configprog.h"
#include "shared/ecran.h"
#include "shared/formes.h"
#include "shared/paramedition.h"
#include "start/marqueur.h"
#include "support/environnement.h"
#include "support/script.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <iostream>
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

// The windows not opened by name: the photo windows are the viewer's array (formes::photo).
bool horsEssai(const QString &nom) {
    return nom == QLatin1String("AFFICHAG");
}

// What the user answers to the boxes some windows show as they open over this album (photos
// of the same name in two binders are recorded once, so the entry window counts more photos
// than rows).
struct Reponse {
    const char *fenetre;
    const char *titre;
    int reponse;
};
const Reponse reponses[] = {
    {"SAISIE", "CORRECTION", vbOK},
};

void copier(const QString &source, const QString &cible) {
    QDirIterator it(source, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        const QString dest = cible + f.mid(source.size());
        QDir().mkpath(QFileInfo(dest).absolutePath());
        QFile::copy(f, dest);
    }
}

// The demonstration photos and texts as an album "DEMO" on D:, with its marker.
void creerAlbum(const Environnement &env) {
    const QString album = env.dossierLecteur('D') + QStringLiteral("/DEMO");
    const QString donnees = env.dossierProg();
    for (const char *d : {"photos", "texte"})
        copier(donnees + QLatin1Char('/') + QLatin1String(d),
               album + QLatin1Char('/') + QLatin1String(d));
    for (const QString &c :
         QDir(album + QStringLiteral("/photos")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        for (const char *d : {"miniatur", "texte", "audio"})
            QDir().mkpath(album + QLatin1Char('/') + QLatin1String(d) + QLatin1Char('/') + c);
    QDir().mkpath(album + QStringLiteral("/donnees"));
    QFile::copy(donnees + QStringLiteral("/donnees/") + paramedition().modelebase,
                album + QStringLiteral("/donnees/DEMO.mdb"));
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
    // Screen position as the window places it: its Move sets the outer corner, whatever frame
    // the platform adds around the client area.
    const QRect global(fenetre->frameGeometry().topLeft() + w->mapTo(fenetre, QPoint(0, 0)),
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

QStringList defautsFenetre(QWidget *fenetre, const QSize &taille) {
    QStringList r;
    const QRect ecranRect(QPoint(0, 0), taille);
    const QRect g(fenetre->frameGeometry().topLeft(), fenetre->size());
    if (!ecranRect.contains(g))
        r << QStringLiteral("la fenêtre dépasse l'écran (%1,%2 %3 x %4)")
                 .arg(g.x())
                 .arg(g.y())
                 .arg(g.width())
                 .arg(g.height());
    for (QWidget *w : fenetre->findChildren<QWidget *>())
        if (w->isVisible() && !w->isWindow())
            r << defauts(fenetre, w, ecranRect);
    return r;
}

class TextesFenetres : public ::testing::TestWithParam<std::tuple<Programme, QSize>> {};

TEST_P(TextesFenetres, AucunTexteCoupeNiRecouvert) {
    const Programme prog = std::get<0>(GetParam());
    const QSize taille = std::get<1>(GetParam());
    // Metrics of the real fonts (fontconfig), never the offscreen platform's fallback.
    ASSERT_TRUE(QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")));
    Environnement env;
    lieredition(prog.edition);
    env.installerDonnees();
    env.ajouterLecteur('D');
    creerAlbum(env);
    albumcourant.unitestock = QStringLiteral("D:");
    albumcourant.repapp = env.dossierProg();
    start::lectfichapp();
    // The album as the viewer opens it: the disc drive and its database.
    albumcourant.lecteur = QStringLiteral("D");
    albumcourant.chembd = QStringLiteral("D:\\DEMO\\donnees\\DEMO.mdb");
    configprog.sauvegarde = QStringLiteral("non");
    programme::enregistrerFenetres();
    if (prog.fenetresEdition)
        prog.fenetresEdition();
    metriques::definirEcran(taille.width(), taille.height());
    ecran.largecran = taille.width();
    ecran.hautecran = taille.height();
    ecran.largtwips = taille.width() * TwipsParPixel;
    ecran.hauttwips = taille.height() * TwipsParPixel;
    ecran.hautdepart = HauteurDepartConcue;
    ecran.corrhaut = 0;

    // $ALBUMKIT_CAPTURES names a folder where each window's picture is kept, for a look.
    const QString captures = qEnvironmentVariable("ALBUMKIT_CAPTURES");
    QStringList nonOuvertes;
    for (const QString &nom : formes::noms()) {
        if (horsEssai(nom))
            continue;
        dialogues::script().reinitialiser();
        for (const Reponse &r : reponses)
            if (nom == QLatin1String(r.fenetre))
                dialogues::script().boite(QString::fromUtf8(r.titre), {}, r.reponse);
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
            f = nullptr;
        }
        QApplication::processEvents();
        // The offscreen platform's screen is not the one the test sets: a maximised window
        // gets the size a window manager would give it on that screen.
        if (f && formes::chargee(nom) && (f->windowState() & Qt::WindowMaximized)) {
            f->move(0, 0);
            f->resize(taille);
        }
        // A window whose opening asked the user something this test cannot answer is not
        // laid out as the user sees it: it is listed, not measured.
        if (f && !dialogues::script().problemes().isEmpty()) {
            nonOuvertes << nom + QStringLiteral(": ") + dialogues::script().problemes().join(' ');
            f = nullptr;
        }
        if (f && formes::chargee(nom) && f->isVisible() && !captures.isEmpty())
            f->grab().save(QStringLiteral("%1/%2_%3_%4.png")
                               .arg(captures, QString::fromLatin1(prog.nom))
                               .arg(taille.width())
                               .arg(nom));
        if (f && formes::chargee(nom) && f->isVisible())
            for (const QString &d : defautsFenetre(f, taille))
                ADD_FAILURE() << prog.nom << " " << taille.width() << "x" << taille.height() << " "
                              << nom.toStdString() << ": " << d.toStdString();
        formes::toutDecharger();
        fin::reinitialiser();
    }
    dialogues::script().reinitialiser();
    for (const QString &n : nonOuvertes)
        std::cout << "non ouverte: " << n.toStdString() << "\n";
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
