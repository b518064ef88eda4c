/*
 * Measures a printer's sheet and draws one document at a time on it, with lengths in twips.
 * Reading or setting the paper, orientation or sizes first goes through assurer, which takes the
 * default printer on first use; prendre then restores the settings saved for that printer in the
 * shared Etat. mesurer combines paper, orientation and unprintable edges, and Print opens the page
 * with those same measures, so layout and drawing agree. The drawing methods call Print
 * themselves, and the document lasts until EndDoc or KillDoc. configurer saves its choice in Etat
 * before taking the printer into use.
 */
#include "platform/dialoguecommun/imprimante.h"

#include "platform/base/erreurs.h"
#include "platform/dialoguecommun/dialoguecommun.h"
#include "platform/dialogues/dialogues.h"
#include "platform/fichiers/fichiers.h"
#include "platform/imagerie/imagerie.h"

#include <QApplication>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <cmath>
#include <map>

namespace album::imprimante {

namespace {

// An inch holds 1440 twips or 72 points, hence 20.
constexpr double TwipsParPoint = 20.0;
const QString TitreConfiguration = QStringLiteral("Configuration de l'imprimante");

Parc parcCups() {
    Parc p;
    for (const QString &nom : QPrinterInfo::availablePrinterNames()) {
        Peripherique d;
        d.nom = nom;
        p.imprimantes << d;
    }
    p.defaut = QPrinterInfo::defaultPrinterName();
    // Without a system default the first printer listed serves, so the name stays empty only when
    // the list is empty.
    if (p.defaut.isEmpty() && !p.imprimantes.isEmpty())
        p.defaut = p.imprimantes.front().nom;
    return p;
}

struct Codes {
    int code;
    QPageSize::PageSizeId id;
};
// Searched in both directions, so a code and a page size must each appear once. A paper absent
// here reads as A4 from its code and as vbPRPSUser from its id.
constexpr Codes codes[] = {
    {vbPRPSLetter, QPageSize::Letter}, {vbPRPSLegal, QPageSize::Legal}, {vbPRPSA3, QPageSize::A3},
    {vbPRPSA4, QPageSize::A4},         {vbPRPSA5, QPageSize::A5},       {vbPRPSB5, QPageSize::B5},
};

QPageSize::PageSizeId idPapier(int code) {
    for (const Codes &c : codes)
        if (c.code == code)
            return c.id;
    return QPageSize::A4;
}

int codeDeId(QPageSize::PageSizeId id) {
    for (const Codes &c : codes)
        if (c.id == id)
            return c.code;
    return vbPRPSUser;
}

// The program's default printer: empty until CUPS is asked, then CUPS's default or the one
// chosen in the configuration dialog.
struct Etat {
    // Kept apart from the name because an empty name is a valid answer (no printer) and must not
    // trigger a new query each time.
    bool defautConnu = false;
    QString defaut;
    // Paper and orientation kept per printer, so that following the default printer again
    // keeps what was chosen for it.
    std::map<QString, std::pair<int, int>> reglages;
};
Etat &etat() {
    static Etat e;
    return e;
}

// The sheet in twips from the paper's own definition (210 x 297 mm, 8.5 x 11 inches), not
// from Qt's points, which are whole.
QSizeF twipsExacts(const QPageSize &page) {
    // A4 gives 210 x 1440 / 25.4 = 11905.5 twips, where Qt's 595 whole points would give 11900.
    const QSizeF d = page.definitionSize();
    switch (page.definitionUnits()) {
    case QPageSize::Millimeter:
        return d * (1440.0 / 25.4);
    case QPageSize::Inch:
        return d * 1440.0;
    case QPageSize::Point:
        return d * TwipsParPoint;
    default:
        return page.size(QPageSize::Point) * TwipsParPoint;
    }
}

QPageLayout::Orientation orientationQt(int orientation) {
    return orientation == vbPRORLandscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

// Edges of a sheet held in portrait, turned with the sheet in landscape (a quarter turn
// anticlockwise: the portrait top edge becomes the left one).
QMarginsF bordsOrientes(const QMarginsF &b, int orientation) {
    if (orientation != vbPRORLandscape)
        return b;
    // QMarginsF takes left, top, right, bottom: portrait edges 100, 200, 300, 400 become 200, 300,
    // 400, 100.
    return QMarginsF(b.top(), b.right(), b.bottom(), b.left());
}

} // namespace

std::function<Parc()> fabriqueParc = parcCups;

int codePapier(double largeurTwips, double hauteurTwips) {
    const QSizeF points(largeurTwips / TwipsParPoint, hauteurTwips / TwipsParPoint);
    // The sides are compared in the order given, so the size must be passed in portrait: 11906 x
    // 16838 twips is 595.3 x 841.9 points, matched to A4 within Qt's tolerance.
    return codeDeId(QPageSize::id(points, QPageSize::Point, QPageSize::FuzzyMatch));
}

class Document {
public:
    // Declared before the painter so that it is destroyed after it: a painter must not outlive its
    // device.
    QPrinter printer{QPrinter::HighResolution};
    QPainter painter;
    double echelle = 1.0; // device dots per twip
};

Imprimante::Imprimante() = default;
// Defined here, where Document is complete, because unique_ptr needs the full type to delete it.
Imprimante::~Imprimante() = default;

QString imprimanteParDefaut() {
    Etat &e = etat();
    // The source is asked once; a later change of the system's default goes unnoticed until
    // reinitialiser clears Etat.
    if (!e.defautConnu) {
        e.defaut = fabriqueParc().defaut;
        e.defautConnu = true;
    }
    return e.defaut;
}

void reinitialiser() {
    fabriqueParc = parcCups;
    etat() = Etat{};
    Imprimante &p = Printer();
    p.KillDoc();
    p.suivre_ = true;
    p.nom_.clear();
    // Makes the next assurer take the default printer afresh, from the source restored above.
    p.choisi_ = false;
    p.orientation_ = vbPRORPortrait;
    p.papier_ = vbPRPSA4;
    p.DrawStyle = 0;
}

Imprimante &Printer() {
    static Imprimante p;
    return p;
}

void Imprimante::prendre(const QString &nom) {
    // Set before peripherique is called, since that looks the printer up by nom_. A name not in
    // the list yields a blank Peripherique, hence A4 portrait.
    nom_ = nom;
    choisi_ = true;
    const auto it = etat().reglages.find(nom);
    if (it != etat().reglages.end()) {
        papier_ = it->second.first;
        orientation_ = it->second.second;
        return;
    }
    const Peripherique p = peripherique();
    papier_ = p.papier;
    orientation_ = p.orientation;
}

void Imprimante::TrackDefault(bool suivre) {
    suivre_ = suivre;
    if (suivre)
        prendre(imprimanteParDefaut());
}

Peripherique Imprimante::peripherique() const {
    // The list is fetched anew at each call, so a printer that has gone returns an empty name,
    // which existe tests. The loop binds to a data member of the temporary Parc, which keeps it
    // alive; an accessor returning a reference would not.
    for (const Peripherique &p : fabriqueParc().imprimantes)
        if (p.nom == nom_)
            return p;
    return {};
}

void Imprimante::assurer() const {
    // The first use takes the machine's default printer.
    if (!choisi_)
        const_cast<Imprimante *>(this)->prendre(imprimanteParDefaut());
}

QString Imprimante::DeviceName() const {
    assurer();
    return nom_;
}

bool Imprimante::existe() const {
    // DeviceName comes first because it runs assurer, without which peripherique would search for
    // a name not yet taken.
    return !DeviceName().isEmpty() && !peripherique().nom.isEmpty();
}

void Imprimante::setOrientation(int orientation) {
    // Needed before the change: a later first use would call prendre and overwrite the
    // orientation, and the setting would be saved under an empty name.
    assurer();
    orientation_ = orientation == vbPRORLandscape ? vbPRORLandscape : vbPRORPortrait;
    etat().reglages[nom_] = {papier_, orientation_};
}

void Imprimante::setPaperSize(int papier) {
    assurer();
    // The round trip through the table turns an unlisted code into A4: 256 is stored as 9.
    papier_ = codeDeId(idPapier(papier));
    etat().reglages[nom_] = {papier_, orientation_};
}

void Imprimante::setScaleOrigin(int, int) {}

int Imprimante::Orientation() const {
    assurer();
    return orientation_;
}

int Imprimante::PaperSize() const {
    assurer();
    return papier_;
}

QMarginsF bordsImprimante(const QString &nom, int papier, int orientation) {
    Peripherique p;
    for (const Peripherique &q : fabriqueParc().imprimantes)
        if (q.nom == nom)
            p = q;
    if (p.nom.isEmpty())
        return {};
    // These edges are read from the Peripherique each time and not remembered, so a change to them
    // shows at once.
    if (!p.fichierPdf.isEmpty())
        return bordsOrientes(p.bords, orientation);
    // The driver's unprintable edges for this paper and orientation, measured once.
    static std::map<std::tuple<QString, int, int>, QMarginsF> memoire;
    const auto cle = std::make_tuple(nom, papier, orientation);
    auto it = memoire.find(cle);
    if (it == memoire.end()) {
        QPrinter q(QPrinter::HighResolution);
        q.setPrinterName(nom);
        q.setPageSize(QPageSize(idPapier(papier)));
        q.setPageOrientation(orientationQt(orientation));
        const QPageLayout l = q.pageLayout();
        // Factor from the layout's unit to points: a 5 mm margin is 5 x 72 / 25.4 = 14.17 points,
        // then 283.5 twips.
        const double f = l.units() == QPageLayout::Point        ? 1.0
                         : l.units() == QPageLayout::Millimeter ? 72.0 / 25.4
                         : l.units() == QPageLayout::Inch       ? 72.0
                                                                : 1.0;
        const QMarginsF min = l.minimumMargins() * f;
        it = memoire.emplace(cle, min * TwipsParPoint).first;
    }
    return it->second;
}

Imprimante::Mesure Imprimante::mesurer() const {
    assurer();
    const QPageSize page(idPapier(papier_));
    QSizeF feuille = twipsExacts(page);
    if (orientation_ == vbPRORLandscape)
        feuille.transpose();
    Mesure m{feuille.width(), feuille.height(), 0, 0, 0, 0};
    // With no printer the edges stay zero and the printable area is the whole sheet.
    if (!existe())
        return m;
    const QMarginsF bords = bordsImprimante(nom_, papier_, orientation_);
    m.gauche = bords.left();
    m.haut = bords.top();
    m.droite = bords.right();
    m.bas = bords.bottom();
    return m;
}

int Imprimante::Width() const {
    return static_cast<int>(std::nearbyint(mesurer().largeur));
}

int Imprimante::Height() const {
    return static_cast<int>(std::nearbyint(mesurer().hauteur));
}

int Imprimante::ScaleWidth() const {
    const Mesure m = mesurer();
    // Rounded once, after the subtraction: 11905.51 less two edges of 240.4 gives 11425, whereas
    // rounding each term first would give 11426.
    return static_cast<int>(std::nearbyint(m.largeur - m.gauche - m.droite));
}

int Imprimante::ScaleHeight() const {
    const Mesure m = mesurer();
    return static_cast<int>(std::nearbyint(m.hauteur - m.haut - m.bas));
}

bool Imprimante::documentOuvert() const {
    return document_ != nullptr;
}

int Imprimante::resolution() const {
    if (document_)
        return document_->printer.resolution();
    const Peripherique p = peripherique();
    // Before a document is open a real printer is not asked for its resolution; 600 stands in for
    // it.
    return p.fichierPdf.isEmpty() ? 600 : p.resolution;
}

void Imprimante::Print(const QString &) {
    if (document_)
        return;
    if (!existe())
        throw Erreur(TypeErreur::PeripheriqueIndispo,
                     QStringLiteral("Aucune imprimante n'est installée."));
    const Peripherique p = peripherique();
    const Mesure m = mesurer();
    // Held locally until the painter has begun, so a failure below destroys it and leaves no
    // document open.
    auto d = std::make_unique<Document>();
    QPrinter &q = d->printer;
    if (!p.fichierPdf.isEmpty()) {
        q.setOutputFormat(QPrinter::PdfFormat);
        q.setOutputFileName(fichiers::hoteEcriture(p.fichierPdf));
        q.setResolution(p.resolution);
    } else {
        q.setPrinterName(nom_);
    }
    // Puts the painter's origin at the corner of the printable area, the origin that callers'
    // coordinates assume.
    q.setFullPage(false);
    const QMarginsF bords(m.gauche / TwipsParPoint, m.haut / TwipsParPoint,
                          m.droite / TwipsParPoint, m.bas / TwipsParPoint);
    QPageLayout l(QPageSize(idPapier(papier_)), orientationQt(orientation_), bords,
                  QPageLayout::Point);
    q.setPageLayout(l);
    q.setPageMargins(bords, QPageLayout::Point);
    q.setDocName(QStringLiteral("Album"));
    // Output, resolution and page layout must be set before this call, as QPrinter does not take
    // such changes once printing is active.
    if (!d->painter.begin(&q))
        throw Erreur(TypeErreur::PeripheriqueIndispo,
                     QStringLiteral("L'imprimante %1 ne peut pas être ouverte.").arg(nom_));
    // At 600 dots per inch this is 600 / 1440 = 0.4167 dots per twip; scaling by it lets callers
    // draw in twips.
    d->echelle = q.resolution() / 1440.0;
    d->painter.scale(d->echelle, d->echelle);
    d->painter.setRenderHint(QPainter::SmoothPixmapTransform);
    document_ = std::move(d);
}

// One printer dot wide; dotted: dots and gaps of one point (20 twips), which stay visible at
// any resolution where the printer's own dots would merge into a line.
QPen Imprimante::stylo(const QColor &couleur) const {
    // Width 0 is Qt's cosmetic pen, one dot wide whatever the scale. The dotted case below reads
    // document_, so Print must have run.
    if (DrawStyle != 2)
        return QPen(couleur, 0);
    const double point = 1.0 / document_->echelle; // twips of one printer dot
    QPen p(couleur, point, Qt::CustomDashLine, Qt::FlatCap);
    // Qt counts dashes in pen widths: at 600 dots per inch a dot is 2.4 twips, so 20 twips make
    // 8.33 widths. Flat caps keep dashes from growing into the gaps.
    p.setDashPattern({20.0 / point, 20.0 / point});
    return p;
}

void Imprimante::Line(int x1, int y1, int x2, int y2, const QColor &couleur) {
    Print(QStringLiteral(" "));
    document_->painter.setPen(stylo(couleur));
    document_->painter.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void Imprimante::Rectangle(int gauche, int haut, int largeur, int hauteur, const QColor &couleur) {
    Print(QStringLiteral(" "));
    QPainter &p = document_->painter;
    p.setPen(stylo(couleur));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(gauche, haut, largeur, hauteur));
}

void Imprimante::PaintPicture(const Picture &image, int gauche, int haut, int largeur,
                              int hauteur) {
    // Comes before the empty test, so even an empty picture opens the page.
    Print(QStringLiteral(" "));
    if (image.vide() || largeur == 0 || hauteur == 0)
        return;
    // The printer's dots under the rectangle: a picture holding more is reduced to them, so
    // the document carries no pixel the printer would throw away.
    const double e = document_->echelle;
    // Rounded up and at least 1, so a thin rectangle keeps a pixel: 100 twips at 600 dots per inch
    // are 41.67 dots, hence 42. A negative size counts by its length.
    const int pl = std::max(1, static_cast<int>(std::ceil(std::abs(largeur) * e)));
    const int ph = std::max(1, static_cast<int>(std::ceil(std::abs(hauteur) * e)));
    Picture envoyee = image;
    if (image.largeur() > pl || image.hauteur() > ph)
        envoyee =
            imagerie::taille(image, std::min(pl, image.largeur()), std::min(ph, image.hauteur()));
    document_->painter.drawImage(QRectF(gauche, haut, largeur, hauteur), envoyee.image());
}

void Imprimante::EndDoc() {
    if (!document_)
        return;
    // Taken out first, so that after a refusal no document is open and the next Print starts a new
    // one.
    std::unique_ptr<Document> d = std::move(document_);
    if (!d->painter.end())
        throw Erreur(TypeErreur::PeripheriqueIndispo,
                     QStringLiteral("L'imprimante %1 a refusé le document.").arg(nom_));
}

void Imprimante::KillDoc() {
    if (!document_)
        return;
    std::unique_ptr<Document> d = std::move(document_);
    // Must precede end(), which would otherwise finish the print run and submit it.
    d->printer.abort();
    d->painter.end();
    // A PDF printer cannot take a page back: its file goes.
    if (d->printer.outputFormat() == QPrinter::PdfFormat)
        QFile::remove(d->printer.outputFileName());
}

// A set-up of the printer and its page, never a print dialog: the system's button opened the
// printers panel, where nothing is printed. Without a printer there is nothing to set up.
bool Imprimante::configurer(QWidget *parent) {
    assurer();
    if (fabriqueParc().imprimantes.isEmpty()) {
        MsgBox(QStringLiteral("Aucune imprimante n'est installée."), vbExclamation,
               QStringLiteral("IMPRIMANTE"));
        return false;
    }
    CommonDialog d;
    // Falls back to the first printer when the one in use has left the list.
    d.PrinterName = existe() ? nom_ : fabriqueParc().imprimantes.front().nom;
    d.Orientation = orientation_;
    d.PaperSize = papier_;
    bool ok = false;
    dialogues::Script &s = dialogues::script();
    if (s.actif()) {
        ok = s.repondreCommun(dialogues::Affichage::Genre::Imprimante, TitreConfiguration, d);
    } else {
        // Widgets need a QApplication; a missing or non-GUI application object ends here instead
        // of aborting inside Qt.
        if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
            throw Erreur(TypeErreur::PeripheriqueIndispo);
        dialogues::traduireQt();
        const auto boite = construireConfiguration(d);
        // setParent alone would reset the window flags and embed the dialog in its parent; passing
        // them back keeps it a window.
        boite->setParent(parent, boite->windowFlags());
        ok = boite->exec() == QDialog::Accepted;
        if (ok)
            boite->rendre(d);
    }
    // Cancelling changes nothing, since the choice lives only in the local d.
    if (!ok)
        return false;
    etat().defaut = d.PrinterName;
    etat().defautConnu = true;
    // Saved before prendre, which reads this entry; otherwise it would load older settings or the
    // printer's starting ones.
    etat().reglages[d.PrinterName] = {codeDeId(idPapier(d.PaperSize)),
                                      d.Orientation == vbPRORLandscape ? vbPRORLandscape
                                                                       : vbPRORPortrait};
    prendre(d.PrinterName);
    return true;
}

} // namespace album::imprimante
