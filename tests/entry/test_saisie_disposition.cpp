// The entry window's layout per screen class, its photo box and its record grid's columns.
#include "monde_saisie.h"

#include "platform/dialogues/terminer.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>

// Outside the namespaces, where the lookup of QSize's printer goes.
static void PrintTo(const QSize &s, std::ostream *os) {
    *os << s.width() << 'x' << s.height();
}

namespace album::test {
namespace {

// One control found by its object name, with the place it must have. The rectangle is in twips, at
// 15 to the pixel: the 800-pixel screen is 12000 wide, the width expected of its G_photo.
struct Ancre {
    const char *controle;
    QRect twips; // left, top, width, height
};

// One screen size with all that is expected of it. corrhaut lifts the bottom row: for 1200 pixels,
// 18000 - 270 - 90 - 840 = 16800, the top of B_finsaisie in e1600.
struct CasEcran {
    const char *nom;
    int largeur, hauteur, corrhaut;
    std::vector<Ancre> ancres;
    // The photo box ends where its neighbours begin. In e800, 5145 + 3810 = 8955 is the left edge
    // of G_verif and 3420 + 3750 = 7170 is the top of G_photo, so a change to one of these values
    // usually calls for changing the others.
    QRect cadre; // cadrex, cadrey, cadrel, cadreh
    // Width of column 6 of G_photo, in twips.
    int largeurPersonnages;
};
// ctest lists a case by its name, not by its bytes.
void PrintTo(const CasEcran &c, std::ostream *os) {
    *os << c.nom;
}

class Disposition : public MondeSaisie, public ::testing::WithParamInterface<CasEcran> {};

// Gives null when no descendant has that name, so the caller must test the result before using it.
QWidget *controle(entry::Saisie *s, const QString &nom) {
    return s->findChild<QWidget *>(nom);
}

TEST_P(Disposition, ControlesAuxPlacesDeLaClasseEcran) {
    const CasEcran &c = GetParam();
    // The screen class has to be set before the window is opened: the places are read straight
    // after loading, with no resize in between.
    ecranClasse(c.largeur, c.hauteur, c.corrhaut);
    ASSERT_NE(ouvrir(), nullptr);
    for (const Ancre &a : c.ancres) {
        QWidget *w = controle(saisie, QString::fromLatin1(a.controle));
        // A missing control stops the case here, whereas a wrong place is only recorded below, so
        // one run reports all the misplaced controls met.
        ASSERT_NE(w, nullptr) << a.controle;
        EXPECT_EQ(saisie->twips(w), a.twips) << c.nom << " " << a.controle;
    }
    // Four separate numbers are packed into a rectangle so that they are compared and printed
    // together.
    EXPECT_EQ(QRect(saisie->cadrex, saisie->cadrey, saisie->cadrel, saisie->cadreh), c.cadre);
    EXPECT_EQ(saisie->G_photo->ColWidth(6), c.largeurPersonnages);
}

// Expected places worked out from the design values and the layout rule (the frame "Fonction"
// 300 twips wider, the bottom row's other controls 300 twips further right): bottom row at
// hauttwips - 270 - corrhaut - 840, record grid above it, columns from the left at 800 and
// from the right screen edge above.
INSTANTIATE_TEST_SUITE_P(Classes, Disposition,
                         ::testing::Values(CasEcran{"e800",
                                                    800,
                                                    600,
                                                    0,
                                                    {{"B_finsaisie", {7800, 7890, 4200, 840}},
                                                     {"G_photo", {0, 7170, 12000, 720}},
                                                     {"L_person", {0, 240, 2400, 6930}},
                                                     {"L_lieu", {2400, 240, 2715, 3315}},
                                                     {"E_evenement", {2400, 3555, 2730, 240}},
                                                     {"L_evenement", {2400, 3795, 2730, 3375}},
                                                     {"L_fichier", {5130, 240, 1320, 3315}},
                                                     {"L_repertoire", {6450, 240, 1305, 3315}},
                                                     {"T_cdrom", {7755, 240, 1200, 285}},
                                                     {"G_verif", {8955, 0, 3045, 7170}},
                                                     {"E_compression", {7755, 1650, 1200, 1770}},
                                                     {"A_annee", {1800, 8145, 1500, 255}},
                                                     {"B_comment", {4800, 8310, 1500, 420}}},
                                                    {5145, 3420, 3810, 3750},
                                                    7995},
                                           CasEcran{"e1024",
                                                    1024,
                                                    768,
                                                    0,
                                                    {{"B_finsaisie", {7800, 10410, 7560, 840}},
                                                     {"G_photo", {0, 9690, 15360, 720}},
                                                     {"L_lieu", {2400, 240, 2895, 9450}},
                                                     {"L_evenement", {5295, 240, 2895, 9450}},
                                                     {"G_verif", {12315, 0, 3045, 9690}},
                                                     {"E_compression", {10815, 1650, 1500, 1770}},
                                                     {"E_info", {10815, 1410, 1500, 240}},
                                                     {"L_type", {10815, 765, 1500, 645}},
                                                     {"L_repertoire", {9510, 240, 1305, 5910}},
                                                     {"L_fichier", {8190, 240, 1320, 5910}}},
                                                    {8205, 6150, 4110, 3540},
                                                    7995},
                                           CasEcran{"e1600",
                                                    1600,
                                                    1200,
                                                    90,
                                                    {{"B_finsaisie", {7800, 16800, 16200, 840}},
                                                     {"F_fonction", {0, 16800, 1800, 840}},
                                                     {"B_doc", {1800, 17310, 1500, 345}},
                                                     {"G_photo", {0, 16080, 24000, 720}},
                                                     {"L_person", {0, 240, 3660, 15840}},
                                                     {"L_lieu", {3660, 240, 4035, 15840}},
                                                     {"L_evenement", {7695, 240, 4050, 15840}},
                                                     {"G_verif", {20955, 0, 3045, 16080}},
                                                     {"T_cdrom", {19455, 240, 1500, 285}},
                                                     {"L_repertoire", {18045, 240, 1410, 5910}},
                                                     {"L_fichier", {16545, 240, 1500, 5910}}},
                                                    {16560, 6150, 4395, 9930},
                                                    13020}),
                         [](const auto &info) { return std::string(info.param.nom); });

// The room a control gives its caption, pixels: what the style leaves for the text once the
// frame, margins and indicator are drawn.
int placeLegende(QWidget *w) {
    // The widget must be a radio button, push button, group box or label. The answer comes from
    // the widget's own style, so it follows the style the tests run under and not fixed margins.
    QStyle *st = w->style();
    // The contents rectangle of a radio button leaves out its round indicator, which takes room
    // the caption cannot use.
    if (auto *o = qobject_cast<QRadioButton *>(w)) {
        QStyleOptionButton opt;
        opt.initFrom(o);
        opt.text = o->text();
        return st->subElementRect(QStyle::SE_RadioButtonContents, &opt, o).width();
    }
    // For a push button, the same question removes the frame and the margins around the text.
    if (auto *b = qobject_cast<QPushButton *>(w)) {
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        return st->subElementRect(QStyle::SE_PushButtonContents, &opt, b).width();
    }
    if (auto *g = qobject_cast<QGroupBox *>(w)) {
        // The title starts after the frame's left margin and stops at its right edge.
        QStyleOptionGroupBox opt;
        // Both the frame and the label must be named as present sub-controls, because the style
        // places the title relative to the frame.
        opt.initFrom(g);
        opt.text = g->title();
        opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        opt.textAlignment = g->alignment();
        const QRect titre =
            st->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
        // Only the left edge of the title is taken from the style. The width of its rectangle
        // follows the text itself, so comparing the text with it would prove nothing.
        return g->width() - titre.left();
    }
    // What is left is taken as a label. Its margin applies on both sides, and its indent is -1
    // when unset, which qMax counts as 0 so that it does not add room.
    auto *e = qobject_cast<QLabel *>(w);
    return e->contentsRect().width() - 2 * e->margin() - qMax(0, e->indent());
}

// Radio and push buttons share the first branch through their base class. A widget of another
// kind, such as a list, gives an empty string, which the caption test uses to skip it.
QString legende(const QWidget *w) {
    if (auto *b = qobject_cast<const QAbstractButton *>(w))
        return b->text();
    if (auto *g = qobject_cast<const QGroupBox *>(w))
        return g->title();
    if (auto *e = qobject_cast<const QLabel *>(w))
        return e->text();
    return {};
}

// The parameter is the screen size in pixels.
class Legendes : public MondeSaisie, public ::testing::WithParamInterface<QSize> {};

// Every named control that shows a caption is wide enough for it in its own font, whatever
// the screen class: no caption is cut ("Enregistr", "Supprime").
TEST_P(Legendes, ChaqueLegendeTientDansSonControle) {
    const QSize ecranPixels = GetParam();
    ecranClasse(ecranPixels.width(), ecranPixels.height());
    ASSERT_NE(ouvrir(), nullptr);
    // Gives the year label a four-digit text, so that it is measured with a real year in it.
    saisie->A_annee->setValue(1984);
    // Counts the captions really measured. Without the minimum checked at the end, a loop that
    // skipped everything would pass.
    int vues = 0;
    for (QWidget *w : saisie->findChildren<QWidget *>()) {
        const QString texte = legende(w);
        // Leaves out unnamed widgets, such as the inner parts of composite controls, those without
        // a caption and those explicitly hidden.
        if (w->objectName().isEmpty() || texte.isEmpty() || w->isHidden())
            continue;
        ++vues;
        // Each control is measured in its own font, which may differ from that of the window.
        const QFontMetrics fm(w->font());
        // A caption can have several lines; the widest one decides the room needed.
        int besoin = 0;
        for (const QString &ligne : texte.split(QLatin1Char('\n')))
            besoin = qMax(besoin, fm.horizontalAdvance(ligne));
        EXPECT_LE(besoin, placeLegende(w))
            << ecranPixels.width() << " " << w->objectName().toStdString() << " \""
            << texte.toStdString() << "\" " << w->font().pixelSize() << " px, " << w->width()
            << " px wide";
    }
    // The headings, the version, the year and the whole bottom row.
    EXPECT_GE(vues, 25);
}

// The function options are read in the window's own type, each whole and clear of the "OK"
// beside it and of the frame's edges: no narrowed "Enregistrer", no option under the button.
TEST_P(Legendes, OptionsDeFonctionEntieresDansLaPoliceDeLaFenetre) {
    const QSize ecranPixels = GetParam();
    ecranClasse(ecranPixels.width(), ecranPixels.height());
    ASSERT_NE(ouvrir(), nullptr);
    const QFont police = saisie->font();
    // Fixes the reference size first: if the window's font itself had shrunk, options that merely
    // matched it would prove nothing.
    ASSERT_EQ(police.pixelSize(), 11);
    for (QRadioButton *o : {saisie->O_modif, saisie->O_ajout, saisie->O_supp}) {
        const std::string nom = o->objectName().toStdString();
        EXPECT_EQ(o->font().pixelSize(), police.pixelSize()) << nom;
        // The stretch is compared as well because a font can be narrowed without changing its
        // pixel size.
        EXPECT_EQ(o->font().stretch(), police.stretch()) << nom;
        EXPECT_LE(QFontMetrics(police).horizontalAdvance(o->text()), placeLegende(o))
            << ecranPixels.width() << " " << nom << ", " << o->width() << " px wide";
        // The two rectangles share one coordinate system: geometry() is relative to the parent,
        // which is the frame, and rect() is the frame's own area.
        EXPECT_TRUE(saisie->F_fonction->rect().contains(o->geometry())) << nom;
        // children() gives direct children of all kinds, including objects that are not widgets,
        // hence the cast. The option itself and hidden siblings are skipped; a visible one may not
        // overlap it.
        for (QObject *f : saisie->F_fonction->children()) {
            auto *frere = qobject_cast<QWidget *>(f);
            if (frere && frere != o && !frere->isHidden()) {
                EXPECT_FALSE(frere->geometry().intersects(o->geometry()))
                    << nom << " under " << frere->objectName().toStdString();
            }
        }
    }
}

// The names become e800, e1024 and e1280. GoogleTest requires them to be unique and made of
// letters, digits or underscores, so the widths must differ.
INSTANTIATE_TEST_SUITE_P(Classes, Legendes,
                         ::testing::Values(QSize(800, 600), QSize(1024, 768), QSize(1280, 1024)),
                         [](const auto &info) {
                             std::string nom = "e";
                             return nom += std::to_string(info.param.width());
                         });

TEST_F(MondeSaisie, ControlesNommesEtLegendes) {
    ASSERT_NE(ouvrir(), nullptr);
    // The captions hold accented letters and are read as UTF-8, while the control names are plain
    // ASCII.
    const std::pair<const char *, const char *> legendes[] = {
        {"E_person", "Personnages"}, {"E_lieu", "Lieu"},           {"E_evenement", "Evènement"},
        {"E_fichier", "Photo"},      {"E_repertoire", "Classeur"}, {"E_cdrom", "Version"},
        {"E_type", "Type"},          {"E_info", "Info Photo"}};
    for (auto [nom, texte] : legendes) {
        auto *e = saisie->findChild<QLabel *>(QString::fromLatin1(nom));
        ASSERT_NE(e, nullptr) << nom;
        EXPECT_EQ(e->text(), QString::fromUtf8(texte));
        // The accessible description carries the control's name, so a label can be identified
        // apart from the caption it shows.
        EXPECT_EQ(e->accessibleDescription(), QString::fromLatin1(nom));
    }
    EXPECT_EQ(saisie->B_finsaisie->text(), QStringLiteral("QUITTER"));
    EXPECT_EQ(saisie->B_retouche->text(), QStringLiteral("RETOUCHES"));
    EXPECT_EQ(saisie->F_fonction->title(), QStringLiteral("Fonction"));
    // The list's edit field has no caption of its own, so it bears the text of the label that
    // heads it.
    EXPECT_EQ(saisie->L_lieu->edit()->accessibleName(), QStringLiteral("Lieu"));
    EXPECT_EQ(saisie->T_cdrom->text(), QStringLiteral("1.00"));
    EXPECT_EQ(
        elements(saisie->L_type),
        (QStringList{QStringLiteral("photo"), QStringLiteral("vidéo"), QStringLiteral("cinema")}));
    EXPECT_EQ(saisie->G_photo->Cols(), 13);
    // Row 0 of both grids holds the column headings.
    EXPECT_EQ(saisie->G_photo->TextMatrix(0, 7), QStringLiteral("Format(pixels)"));
    EXPECT_EQ(saisie->G_verif->TextMatrix(0, 2), QStringLiteral("Données"));
}

TEST_F(MondeSaisie, InitialisationAnneeCaptureEtModePhoto) {
    // The start year and the photo mode are emptied before opening, to show what the window falls
    // back to: 1900 for the year and "texte" for the mode.
    configprog.anneedebut = 0;
    configprog.modephoto.clear();
    ASSERT_NE(ouvrir(), nullptr);
    EXPECT_EQ(saisie->A_annee->minimum(), 1900);
    EXPECT_EQ(saisie->A_annee->maximum(), 2024);
    EXPECT_EQ(saisie->A_annee->value(), 1900);
    // The year is written with a space in front, which the comparison includes.
    EXPECT_EQ(saisie->E_annee->text(), QStringLiteral(" 1900"));
    // The label is red on the starting year 1900 and turns blue once 1950 is chosen, as the last
    // check shows.
    EXPECT_EQ(saisie->E_annee->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_FALSE(saisie->O_capture->isEnabled());
    EXPECT_EQ(configprog.modephoto, QStringLiteral("texte"));
    EXPECT_TRUE(liaisons.initfait);
    saisie->A_annee->setValue(1950);
    EXPECT_EQ(saisie->E_annee->palette().color(QPalette::Window), QColor(0, 0, 192));
}

TEST_F(MondeSaisie, AuthenticiteFausseTerminerSansMessage) {
    {
        // The inner block closes this connection before the window opens the same database.
        dao::Database db(Base);
        db.Execute(QStringLiteral("UPDATE dimensions SET width = 12"));
    }
    // A false result means the program's end was requested while the window was loading, and the
    // next check requires that no message came before it.
    EXPECT_FALSE(gestionnaire([this] { formes::forme(QStringLiteral("SAISIE")); }));
    EXPECT_TRUE(dialogues::script().boites().empty());
}

TEST_F(MondeSaisie, StockageAbsentTroisFoisTermine) {
    env.demonter('D');
    // One message is scripted for each of the three attempts. The unit never comes back, so the
    // third answer leads to the end of the program.
    for (int i = 0; i < 3; ++i)
        dialogues::script().boite(QStringLiteral("ERREUR DISQUE"),
                                  QStringLiteral("Stockage non trouvé"), vbOK);
    EXPECT_FALSE(gestionnaire([this] { formes::forme(QStringLiteral("SAISIE")); }));
}

TEST_F(MondeSaisie, StockageRemisEnPlaceAuDeuxiemeEssai) {
    env.demonter('D');
    // The last argument is run when the message is answered. It mounts the unit again, so the next
    // attempt finds the album and a single message is enough.
    dialogues::script().boite(QStringLiteral("ERREUR DISQUE"),
                              QStringLiteral("Stockage non trouvé"), vbOK,
                              [this] { env.monter('D'); });
    ASSERT_NE(ouvrir(), nullptr);
    EXPECT_EQ(saisie->T_cdrom->text(), QStringLiteral("1.00"));
    EXPECT_EQ(elements(saisie->L_repertoire),
              (QStringList{QStringLiteral("classe01"), QStringLiteral("classe02")}));
}

// The album the menu shows on a removable unit (how USB disks are mapped by default): the
// entry opens it there, with neither "Stockage non trouvé" nor the end of the program; the
// unit put in place only after the message is found as well.
TEST_F(MondeSaisie, AlbumSurUniteAmovible_OuvertSurSonUnite) {
    // D: is declared again as a removable unit; the album on it stays the one the fixture made.
    env.ajouterLecteur('D', QStringLiteral("amovible"));
    const struct {
        const char *cas;
        bool demonte;
    } cas[] = {{"en place", false}, {"mise en place après le message", true}};
    for (const auto &c : cas) {
        SCOPED_TRACE(c.cas);
        // Each case must start as a first opening: the window is unloaded, initfait is lowered so
        // that the initialisation runs again, and the album's unit is set back to D:.
        formes::toutDecharger();
        liaisons.initfait = false;
        albumcourant.unitestock = QStringLiteral("D:");
        if (c.demonte) {
            env.demonter('D');
            dialogues::script().boite(QStringLiteral("ERREUR DISQUE"),
                                      QStringLiteral("Stockage non trouvé"), vbOK,
                                      [this] { env.monter('D'); });
        }
        ASSERT_NE(ouvrir(), nullptr);
        EXPECT_FALSE(fin::termine());
        // The album must still be on D: once opened, including after the unit was missing at
        // first.
        EXPECT_EQ(albumcourant.unitestock, QStringLiteral("D:"));
        EXPECT_EQ(saisie->T_cdrom->text(), QStringLiteral("1.00"));
        EXPECT_EQ(elements(saisie->L_repertoire),
                  (QStringList{QStringLiteral("classe01"), QStringLiteral("classe02")}));
        // A unit already in place must raise no message at all; one put in place late raises just
        // the one that was answered.
        EXPECT_EQ(dialogues::script().boites().size(), c.demonte ? 1u : 0u);
    }
}

} // namespace
} // namespace album::test
