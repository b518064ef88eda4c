#include "structure/tailledisque.h"

#include "platform/base/vb.h"
#include "platform/dialogues/dialogues.h"
#include "shared/albumcourant.h"
#include "shared/paramedition.h"

#include <QCoreApplication>

namespace album {

namespace {

// The order the image is filled in; an edition's folders not named here follow it.
const QStringList ordreDossiers = {
    QStringLiteral("accueil"),  QStringLiteral("donnees"), QStringLiteral("identite"),
    QStringLiteral("miniatur"), QStringLiteral("photos"),  QStringLiteral("texte"),
    QStringLiteral("voix"),     QStringLiteral("audio"),   QStringLiteral("video")};

// The arrow comes back however the computation ends.
struct Sablier {
    Sablier() { pointeurSablier(); }
    ~Sablier() { pointeurNormal(); }
};

void remplirImage(graveur::Graveur &g, const ParamEdition &p, const AlbumCourant &a) {
    const QString album = QStringLiteral("\\") + a.nomalbum;
    const QString unite = a.unitestock + QStringLiteral("\\") + a.nomalbum;
    const QStringList dossiers = dossiersDisque(p);
    g.ClearAll();
    // A link in the album is counted only as a file of the album, as the disc would hold it.
    g.LimiteLiens = unite;
    g.CreateDir(QStringLiteral("\\"), a.nomalbum);
    for (const QString &d : dossiers)
        g.CreateDir(album, d);
    g.InsertFile(QStringLiteral("\\"), a.unitestock + QStringLiteral("\\") + p.repmarqueur +
                                           QStringLiteral("\\") + p.fichmarqueur);
    for (const QString &d : dossiers)
        g.InsertDir(album + QStringLiteral("\\") + d, unite + QStringLiteral("\\") + d,
                    QStringLiteral("*.*"), true, false);
    g.InsertFile(album + QStringLiteral("\\"), unite + QStringLiteral("\\") + p.rtfalbum);
    g.InsertFile(album + QStringLiteral("\\"), unite + QStringLiteral("\\") + p.manuelvisu);
}

} // namespace

qint64 octetsTaille(qint64 blocs) {
    return blocs * graveur::octetsBloc + ajouttaille;
}

QString texteTaille(qint64 octets) {
    return vb::Format(static_cast<double>(octets), QStringLiteral("### ### ### ### ")) +
           QStringLiteral("octets");
}

QStringList dossiersDisque(const ParamEdition &p) {
    QStringList dossiers;
    for (const QString &d : ordreDossiers)
        if (p.repalbum.contains(d))
            dossiers << d;
    for (const QString &d : p.repalbum)
        if (!dossiers.contains(d))
            dossiers << d;
    return dossiers;
}

TailleAlbum tailledisque(graveur::Graveur &M_burner, dao::Data &D_photos) {
    const Sablier sablier;
    const AlbumCourant &a = albumcourant;
    D_photos.DatabaseName =
        a.unitestock + QStringLiteral("\\") + a.nomalbum + QStringLiteral("\\donnees\\") + a.nombd;
    D_photos.RecordSource = QStringLiteral("photos");
    D_photos.Refresh();
    if (D_photos.Recordset().RecordCount() > 0)
        remplirImage(M_burner, paramedition(), a);
    // Building reads the whole album tree: let the window repaint before the layout.
    QCoreApplication::processEvents();
    M_burner.Prepare();
    TailleAlbum taille;
    taille.octets = octetsTaille(M_burner.ImageSize());
    taille.texte = texteTaille(taille.octets);
    return taille;
}

} // namespace album
