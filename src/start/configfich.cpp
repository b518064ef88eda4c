// The program and viewer configuration files of the photo and postcard editions, and the
// shared entry points that choose the bound edition's own procedures.
#include "start/configfich.h"

#include "start/interne.h"

#include "platform/base/erreurs.h"
#include "platform/base/vb.h"
#include "platform/fichiers/fichiers.h"
#include "shared/albumcourant.h"
#include "shared/configprog.h"
#include "shared/inivisu.h"
#include "shared/paramedition.h"

#include <QFile>
#include <map>

namespace album::start {

namespace {

// The function-local static is built on first use, so a source can be registered whatever the
// order in which other static objects are initialised. It starts as an empty function.
std::function<Calibration()> &sourcecalibration() {
    static std::function<Calibration()> source;
    return source;
}

// Has to agree with the 180 set by the procedures that create the files and used as fallback in
// gammadeligne.
const QString GammaDefaut = QStringLiteral("Interne/Gamma=180");

QString lignegammacourante() {
    // Gives "Interne/Gamma=180" for 180. Within 10 to 300, the range gammadeligne lets through, no
    // thousands separator can appear, so the "=" stays where that function looks for it.
    return QStringLiteral("Interne/Gamma=") + vb::Format(configprog.gamma, QStringLiteral("#,##0"));
}

// Line numbers of the program INI of the photo (25 lines) and postcard (22 lines, no capture
// block) editions; -1 where the file has no such line.
struct DispositionIniSaisie {
    int stockage, gamma, capture, sauvegarde, annee, mode, compression;
};
constexpr DispositionIniSaisie IniPhoto{3, 6, 9, 15, 18, 21, 24};
constexpr DispositionIniSaisie IniCartes{3, 6, -1, 12, 15, 18, 21};

// Maps each line number of the layout to the code that stores its value, then runs through the
// lines found. One routine thus serves both editions.
void lireinisaisie(const DispositionIniSaisie &d) {
    QStringList lignes;
    if (!lirelignesini(dansprog(paramedition().inisaisie), lignes)) {
        // creatini sets the defaults in memory as well as in the file, so there is nothing left to
        // read.
        procedures().creatini();
        return;
    }
    const std::map<int, std::function<void(const QString &)>> actions{
        {d.stockage, [](const QString &l) { albumcourant.unitestock = l + QLatin1Char(':'); }},
        {d.gamma, [](const QString &l) { lectgamma(l); }},
        {d.capture,
         [](const QString &l) {
             configprog.logcapture = l;
             // Anything that does not begin with exactly "Interne", an empty line included, counts
             // as "Logiciel".
             configprog.typecapture = l.left(7) == QLatin1String("Interne")
                                          ? QStringLiteral("Interne")
                                          : QStringLiteral("Logiciel");
         }},
        {d.sauvegarde,
         [](const QString &l) {
             // Lower case first, so that "OUI" also turns on sauvc, which must follow the text
             // setting.
             configprog.sauvegarde = l.toLower();
             configprog.sauvc = configprog.sauvegarde == QLatin1String("oui");
         }},
        {d.annee,
         [](const QString &l) {
             configprog.anneedebut = entierligne(l);
             if (configprog.anneedebut == 0)
                 configprog.anneedebut = 1900;
         }},
        {d.mode,
         [](const QString &l) {
             configprog.modephoto = l.isEmpty() ? QStringLiteral("texte") : l;
         }},
        {d.compression,
         [](const QString &l) {
             configprog.compression = entierligne(l);
             // 2 and 255 are kept; 1 or 256 gives 38.
             if (configprog.compression < 2 || configprog.compression > 255)
                 configprog.compression = 38;
         }},
    };
    // i starts at 0, so an entry keyed -1 is never matched: that is how the postcard layout skips
    // the capture program. In a shorter file, the settings beyond its end are simply not visited.
    for (int i = 0; i < lignes.size(); ++i) {
        if (const auto it = actions.find(i); it != actions.end())
            it->second(lignes[i]);
    }
}

} // namespace

// --- Shared entry points --------------------------------------------------------------------

void fournircalibration(std::function<Calibration()> source) {
    // Replaces any source registered earlier. The function is kept for later calls, so whatever it
    // captures by reference must stay alive as long as it is registered.
    sourcecalibration() = std::move(source);
}

Calibration calibration() {
    // Calling an empty std::function throws, hence the test; with no source registered both
    // corrections are 0.
    return sourcecalibration() ? sourcecalibration()() : Calibration{};
}

// Fills both forms of the gamma, the full line and the bare number, so that each edition's text
// function can take the one it needs. The section names keep the defaults of the structure.
ValeursIniSaisie valeursinisaisie() {
    const ConfigProg &c = configprog;
    ValeursIniSaisie v;
    v.unite = albumcourant.unitestock.left(1);
    v.lignegamma = lignegammacourante();
    v.gamma = QString::number(c.gamma);
    v.logcapture = c.logcapture;
    v.logaccess = c.logaccess;
    v.sauvegarde = c.sauvegarde;
    v.anneedebut = QString::number(c.anneedebut);
    v.modephoto = c.modephoto;
    v.compression = QString::number(c.compression);
    return v;
}

ValeursIniAlbum valeursinialbum() {
    // Read once, so that both corrections come from the same call to the source.
    const Calibration cal = calibration();
    ValeursIniAlbum v;
    v.lecteur = albumcourant.lecteur;
    v.lignegamma = lignegammacourante();
    v.gamma = QString::number(configprog.gamma);
    v.memoire = inivisu.memoire;
    v.modephoto = configprog.modephoto;
    v.modeaccueil = inivisu.modeaccueil;
    v.sourcephotos = inivisu.sourcephotos;
    v.modediapo = inivisu.modediapo;
    v.deltah = cal.deltah;
    v.deltav = cal.deltav;
    return v;
}

QString texteinisaisie(const ValeursIniSaisie &v) {
    return procedures().texteinisaisie(v);
}

QString texteinialbum(const ValeursIniAlbum &v) {
    return procedures().texteinialbum(v);
}

void ecrireinisaisie(const ValeursIniSaisie &v) {
    fichiers::ecrireTexte(dansprog(paramedition().inisaisie), texteinisaisie(v));
}

void ecrireinialbum(const ValeursIniAlbum &v) {
    fichiers::ecrireTexte(dansprog(paramedition().inialbum), texteinialbum(v));
}

int gammadeligne(const QString &ligne) {
    // "Interne/Gamma=180" ends in "=180", so the last three characters give 180;
    // "Interne/Gamma=80" ends in "a=80", so the last two give 80. One digit or four put "="
    // elsewhere and leave 180. The size tests protect the indexing on very short lines.
    const QString fin = ligne.right(4);
    int gamma = 180;
    if (fin.size() >= 1 && fin[0] == QLatin1Char('='))
        gamma = entierligne(ligne.right(3));
    else if (fin.size() >= 2 && fin[1] == QLatin1Char('='))
        gamma = entierligne(ligne.right(2));
    // The bounds themselves are accepted: 10 and 300 stay, 9 and 301 become 180.
    return gamma < 10 || gamma > 300 ? 180 : gamma;
}

void lectgamma(const QString &ligne) {
    configprog.gamma = gammadeligne(ligne);
}

void lectini() {
    procedures().lectini();
}

void creatini() {
    procedures().creatini();
}

void creatinialb() {
    procedures().creatinialb();
}

CorrectionsLues lectinialb() {
    return procedures().lectinialb();
}

void ecrirecalibration(double deltah, double deltav) {
    procedures().ecrirecalibration(deltah, deltav);
}

void initconfig() {
    // The backup exists when its copy of the database can be opened; any failure means none.
    bool sauvegarde = false;
    essayer([&] {
        const QString base = dossieralbum(QStringLiteral("C:"), albumcourant.nomalbum) +
                             QStringLiteral("\\donnees\\") + albumcourant.nombd;
        // The name is checked before any file is touched; returning here leaves the backup as
        // absent.
        if (!nomalbumvalide(albumcourant.nombd))
            return;
        QFile f(fichiers::hote(base));
        // Existing is not enough, the copy must also open for reading. The QFile closes when the
        // lambda ends.
        sauvegarde = fichiers::existeFichier(base) && f.open(QIODevice::ReadOnly);
    });
    // With the album itself on C:, a database found at that path proves no separate backup, so the
    // answer is "non".
    const bool surC = albumcourant.unitestock.left(1).toUpper() == QLatin1String("C");
    configprog.sauvegarde = sauvegarde && !surC ? QStringLiteral("oui") : QStringLiteral("non");
    // Must follow the assignment above: creatini leaves sauvegarde alone and writes the value it
    // finds in memory.
    creatini();
    creatinialb();
}

// --- Photo and postcard editions ------------------------------------------------------------

QString texteinisaisiephoto(const ValeursIniSaisie &v) {
    return texteconfig(paramedition().titreinisaisie,
                       {{QStringLiteral("[Stockage]"), v.unite},
                        {v.sectionlogiciel, v.lignegamma},
                        {QStringLiteral("[Logiciel capture]"), v.logcapture},
                        {QStringLiteral("[Logiciel Access]"), v.logaccess},
                        {QStringLiteral("[Sauvegarde]"), v.sauvegarde},
                        {QStringLiteral("[Année début]"), v.anneedebut},
                        {v.sectionmode, v.modephoto},
                        {QStringLiteral("[Compression]"), v.compression}});
}

QString texteinisaisiecartes(const ValeursIniSaisie &v) {
    // Same rule with IniCartes: 7 sections make 22 lines, and every value after the gamma sits
    // three lines earlier than in the photo file.
    return texteconfig(paramedition().titreinisaisie,
                       {{QStringLiteral("[Stockage]"), v.unite},
                        {v.sectionlogiciel, v.lignegamma},
                        {QStringLiteral("[Logiciel Access]"), v.logaccess},
                        {QStringLiteral("[Sauvegarde]"), v.sauvegarde},
                        {QStringLiteral("[Année début]"), v.anneedebut},
                        {v.sectionmode, v.modephoto},
                        {QStringLiteral("[Compression]"), v.compression}});
}

QString texteinialbumphoto(const ValeursIniAlbum &v) {
    return texteconfig(paramedition().titreinialbum,
                       {{QStringLiteral("[CD/DVD]"), v.lecteur},
                        {QStringLiteral("[Logiciel Photo]"), v.lignegamma},
                        {QStringLiteral("[Mémoire]"), nombretexte(v.memoire)},
                        {QStringLiteral("[Sécurité mémoire]"), QStringLiteral("non")},
                        {QStringLiteral("[Mode sélection]"), v.modephoto},
                        {QStringLiteral("[Mode diapo]"), QString::number(v.modediapo)},
                        {QStringLiteral("[DeltaH]"), nombretexte(v.deltah)},
                        {QStringLiteral("[DeltaV]"), nombretexte(v.deltav)}});
}

void lectiniphoto() {
    lireinisaisie(IniPhoto);
}

void lectinicartes() {
    lireinisaisie(IniCartes);
}

void creatiniphoto() {
    ConfigProg &c = configprog;
    c.logphoto = GammaDefaut;
    c.logcapture.clear();
    c.gamma = 180;
    c.compression = paramedition().compressiondefaut;
    c.logaccess.clear();
    c.modephoto = QStringLiteral("photo");
    c.anneedebut = 1900;
    // Taken after the defaults are set, so it carries them along with the storage unit and backup
    // setting, which stay as they were.
    ValeursIniSaisie v = valeursinisaisie();
    v.lignegamma = c.logphoto;
    ecrireinisaisie(v);
}

void creatinialbphoto() {
    configprog.logphoto = GammaDefaut;
    configprog.gamma = 180;
    configprog.modephoto = QStringLiteral("photo");
    // The snapshot must come after the gamma and mode are reset. Memory, corrections and drive
    // keep their current values.
    ValeursIniAlbum v = valeursinialbum();
    // The postcard edition's new viewer INI holds a manual slideshow whatever is in use.
    if (paramedition().inialbumfixe)
        v.modediapo = 0;
    ecrireinialbum(v);
}

void ecrirecalibrationphoto(double deltah, double deltav) {
    ValeursIniAlbum v = valeursinialbum();
    // The postcard edition's viewer INI always holds the gamma line of a new file.
    if (paramedition().inialbumfixe)
        v.lignegamma = GammaDefaut;
    // Overrides the corrections that valeursinialbum took from the registered source with those
    // just measured.
    v.deltah = deltah;
    v.deltav = deltav;
    ecrireinialbum(v);
}

CorrectionsLues lectinialbphoto() {
    QStringList lignes;
    if (!lirelignesini(dansprog(paramedition().inialbum), lignes)) {
        creatinialb();
        // Both corrections are returned empty, which the caller can tell apart from a correction
        // of 0 read from the file.
        return {};
    }
    CorrectionsLues lues;
    for (int i = 0; i < lignes.size(); ++i) {
        const QString &l = lignes[i];
        // Only these value lines count; titles, section names and other lines are passed over. A
        // file that ends early leaves the later settings and corrections unset by this reading.
        if (i == 6) {
            lectgamma(l);
        } else if (i == 15) {
            configprog.modephoto = l.isEmpty() ? QStringLiteral("texte") : l;
        } else if (i == 18) {
            inivisu.modediapo = delaidiapo(l);
        } else if (i == 21) {
            lues.deltah = vb::Val(l);
        } else if (i == 24) {
            lues.deltav = vb::Val(l);
        }
    }
    return lues;
}

} // namespace album::start
