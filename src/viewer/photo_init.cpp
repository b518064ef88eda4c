// The search window's preparation on the album database, and the placeholder pictures of a
// missing thumbnail and of the album discs.
#include "viewer/photo.h"

#include "viewer/disques.h"
#include "viewer/editionvisu.h"

#include "platform/base/erreurs.h"
#include "platform/base/systeme.h"
#include "platform/base/vb.h"
#include "platform/controleimage/controleimage.h"
#include "platform/dialogues/dialogues.h"
#include "platform/dialogues/terminer.h"
#include "platform/fichiers/fichiers.h"
#include "platform/grille/grille.h"
#include "shared/albumcourant.h"
#include "shared/choixvisu.h"
#include "shared/configprog.h"
#include "shared/inivisu.h"
#include "shared/liaisons.h"

#include <QCheckBox>
#include <QListWidget>
#include <QLoggingCategory>
#include <QRadioButton>
#include <QScrollBar>

#include <functional>

namespace album::viewer {

namespace {

Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)

const QString CR = QStringLiteral("\r");

} // namespace

// Each step in order; a permission-denied failure is passed over, any other stops the
// preparation silently with `initfait` False, so that the next activation tries again.
void Photo::initialisation() {
    const std::function<void()> etapes[] = {
        [this] { viderCriteres(); },
        [] { inivisu.memoire = static_cast<double>(systeme::memoireTotale()); },
        [this] { ouvrirBase(); },
        [this] { initTypes(); },
        [this] { initAnnees(); },
        [this] {
            creatcdrom(QStringLiteral("Photo") + CR + QStringLiteral("non") + CR +
                           QStringLiteral("trouvée"),
                       QStringLiteral("errmin"));
        },
        [this] { initDisques(); },
        [] { conseilDisque(); },
        [this] { espaceRecherche(dernierDisque(choixvisu.disques)); },
        [] {
            if (configprog.modephoto.isEmpty())
                configprog.modephoto = QStringLiteral("texte");
        },
        [this] {
            charglistes();
            dimensionecran();
            colonnes();
            // The option's Click lays the mode out (and searches only once the preparation is
            // complete); it is laid out here too when the option was chosen already.
            const bool texte = configprog.modephoto == QLatin1String("texte");
            (texte ? O_donn : O_miniat)->setChecked(true);
            texte ? dispositionTable() : dispositionMiniatures();
            creerVignettes();
        },
        [this] { placerApercus(); },
        [this] { premiereRecherche(); },
    };
    liaisons.initfait = false;
    for (const auto &etape : etapes) {
        try {
            etape();
        } catch (const Erreur &e) {
            // A database that cannot be written: read-only file (70) or a cdrom unit (75).
            if (e.type() == TypeErreur::PermissionRefusee || e.type() == TypeErreur::AccesChemin)
                continue;
            qCInfo(lc) << "préparation arrêtée:" << e.description() << e.detail();
            liaisons.initfait = false;
            return;
        }
    }
}

void Photo::viderCriteres() {
    choixvisu.requete.clear();
    choixvisu.valeursrequete.clear();
    precedente_ = Requete{};
    aprecedente_ = false;
    choisis_ = {};
}

void Photo::ouvrirBase() {
    resultat_.Close();
    D_photos.DatabaseName = albumcourant.chembd;
    D_photos.RecordSource.clear();
    D_photos.Refresh();
    sansintcdromid_ = !D_photos.Database()
                           .TableDefs(QStringLiteral("photos"))
                           .contient(QStringLiteral("intcdromid"));
    persinc();
}

// The database in use holds photos of a newer revision of the disc in use: the user is
// advised to use that disc; No ends the program.
void Photo::conseilDisque() {
    const auto conseil =
        disqueConseille(choixvisu.disques, centiemesVersion(albumcourant.valversion));
    if (!conseil)
        return;
    const int r =
        MsgBox(QStringLiteral("Utiliser de préférence le disque ") + texteVersion(*conseil) +
                   QLatin1Char('.') + CR + QStringLiteral("Continuer ?"),
               vbYesNo + vbQuestion, QStringLiteral("DISQUE ") + albumcourant.numversion);
    if (r == vbNo)
        terminer();
}

// The seven previews side by side, right to left, from the paging bar.
void Photo::placerApercus() {
    choixvisu.pasminiat = (twips(G_photo->width()) - twips(A_photo->width())) / 10;
    for (int n = 0; n < 7; ++n) {
        placer(P_apercu[n], twips(A_photo->x()) - choixvisu.pasminiat * (n + 1), 0,
               choixvisu.pasminiat, choixvisu.pasminiat);
        P_apercu[n]->imggamma(configprog.gamma);
    }
}

// The default sort option: its Click runs the first search, once the preparation is complete.
void Photo::premiereRecherche() {
    QRadioButton *defaut = O_tri.value(editionvisu().tridefaut);
    liaisons.initfait = true;
    if (defaut->isChecked())
        tri_Click();
    else
        defaut->setChecked(true);
}

void Photo::initTypes() {
    if (!editionvisu().types)
        return;
    const auto present = [this](int type) {
        dao::Recordset rs = D_photos.Database().OpenRecordset(
            QStringLiteral("SELECT * FROM [photos]  WHERE [typephoto]= ?"), {type});
        return rs.RecordCount() > 0;
    };
    C_video->setEnabled(present(2));
    C_cinema->setEnabled(present(3));
}

void Photo::initAnnees() {
    dao::Recordset rs = D_photos.Database().OpenRecordset(
        QStringLiteral("SELECT DISTINCT[annee] FROM photos ORDER BY [annee]"));
    if (rs.RecordCount() == 0)
        return;
    rs.MoveFirst();
    const int premiere = rs.Fields(0).toInt();
    rs.MoveLast();
    const int derniere = rs.Fields(0).toInt();
    for (QScrollBar *b : {A_annee, A_anneesup})
        b->setRange(premiere, derniere);
    A_annee->setValue(premiere);
    A_anneesup->setValue(derniere);
    A_annee_Change();
    A_anneesup_Change();
}

void Photo::initDisques() {
    dao::Recordset rs = D_photos.Database().OpenRecordset(
        QStringLiteral("SELECT DISTINCT[cdromid] FROM photos ORDER BY [cdromid]"));
    QVariantList valeurs;
    for (; !rs.Eof(); rs.MoveNext())
        valeurs << rs.Fields(0);
    choixvisu.disques = remplirDisques(valeurs);
    for (int k = 1; k <= DisquesMax; ++k)
        if (choixvisu.disques[k] != 0)
            creatcdrom(textePlaceholder(choixvisu.disques[k]),
                       nomPlaceholder(choixvisu.disques[k]));
}

// Hard-disk road: only this storage unit by default; disc road: the whole album.
void Photo::espaceRecherche(int dernier) {
    const bool plusieurs = dernier != 1;
    O_rechtot->setEnabled(plusieurs);
    O_rechdisk->setEnabled(plusieurs);
    const qint32 version = centiemesVersion(albumcourant.valversion);
    // The option's Click must not search before the preparation is complete.
    if (albumcourant.albumstock) {
        O_rechdisk->setText(QStringLiteral("Stockage  ") + texteVersion(version));
        O_rechdisk->setChecked(true);
    } else {
        O_rechdisk->setText(QStringLiteral("Disques  ") + QString::number(version / 100) +
                            QStringLiteral(".xx"));
        O_rechtot->setChecked(true);
    }
}

// A placeholder picture: white, framed, its text in bold Arial, saved as JPEG in the program
// folder. Drawn on the first thumbnail control, which no page shows yet.
void Photo::creatcdrom(const QString &texte, const QString &nom) {
    ImageControl *c = L_photo[0];
    placer(c, twips(c->x()), twips(c->y()), 2000, 2000);
    c->imgechelle(ImageControl::Twips);
    c->imgcree(pixels(2000), pixels(2000), 24);
    c->imgremplit(Qt::white);
    c->imgcouleurtexte(Qt::black);
    c->imgzonetexte(0, 0, 2000, 2000);
    c->imgcouleurfond(Qt::white);
    c->imgdessinfixe(true);
    QFont police(QStringLiteral("Arial"));
    police.setBold(true);
    police.setPointSizeF(21.75);
    c->setFont(police);
    c->imgcadre(0, 0, 2000, 2000);
    c->imgtexte(texte, 0);
    c->imgdessinfixe(false);
    c->imgsauve(fichiers::joindre(albumcourant.repapp, nom + QStringLiteral(".jpg")), 10, 24, 38);
}

} // namespace album::viewer
