// The wedding jackets: the front of photo thumbnails, the back with the user's text, the colour
// and font dialogs, the saves, and the front print.

#include "editions/wedding/jaquette_mariage.h"

#include "platform/base/erreurs.h"
#include "platform/base/vb.h"
#include "platform/controleimage/controleimage.h"
#include "platform/dao/dao.h"
#include "platform/dialoguecommun/dialoguecommun.h"
#include "platform/dialogues/dialogues.h"
#include "platform/dialogues/terminer.h"
#include "platform/fichiers/fichiers.h"
#include "platform/texte/textriche.h"
#include "shared/albumcourant.h"
#include "shared/ecran.h"
#include "shared/liaisons.h"

#include <QLoggingCategory>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

namespace album::mariage {

namespace {
Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)
}

using disc::arrondi;

namespace {

const QChar CR(u'\r');
// The text box over the back's text area, twips of the window and of the back picture.
const QRect Boite(454, 800, 7635, 5850);

QString base() {
    return albumcourant.unitestock + QLatin1Char('\\') + albumcourant.nomalbum +
           QStringLiteral("\\donnees\\") + albumcourant.nombd;
}

void avertir(const QString &quoi, const Erreur &e) {
    pointeurNormal();
    MsgBox(QStringList{quoi, e.detail().isEmpty() ? e.description() : e.detail()}.join(CR),
           vbExclamation, QStringLiteral("CREATION JAQUETTE"));
}

} // namespace

QString titrejaqav() {
    return QStringLiteral("Mariage de ") + albumcourant.titrealbum + CR + QStringLiteral("le ") +
           albumcourant.datemariage + QStringLiteral(" à ") + albumcourant.lieumariage;
}

QString titrejaqar(int nbphotos) {
    return titrejaqav() + CR + QStringLiteral("Cet album contient ") + QString::number(nbphotos) +
           (nbphotos > 1 ? QStringLiteral(" photos") : QStringLiteral(" photo"));
}

Picture dos(int nbphotos) {
    disc::Toile t(8533, 6691);
    t.texte(QRect(0, 0, 8533, 6691), titrejaqar(nbphotos), 10, true, disc::Placement::HautCentre);
    const QImage gauche =
        disc::bande(QStringLiteral("Mariage de ") + albumcourant.titrealbum, 6000, 300, 10);
    t.incruste(gauche, 30, 6691 - 6000 - 100);
    t.incruste(gauche.transformed(QTransform().rotate(180)), 8200, 100);
    t.pointilles(369, 0, 6691);
    t.pointilles(8165, 0, 6691);
    return t.picture();
}

QString textecouleur(const QColor &c) {
    return QLatin1Char(' ') + QString::number(c.red() + 256 * c.green() + 65536 * c.blue());
}

JaquetteMariage::JaquetteMariage(QWidget *parent) : Jaquette(parent) {
    T_texte = new TexteRiche(this);
    nommer(T_texte, QStringLiteral("T_texte"));
    etiqueter(T_texte, QStringLiteral("Texte de la jaquette arrière"));
    placer(T_texte, Boite.x(), Boite.y(), Boite.width(), Boite.height());
    T_texte->hide();
    B_couleur = creer<QPushButton>(QStringLiteral("B_couleur"), 0, 0, 1335, 450);
    B_couleur->setText(QStringLiteral("COULEUR"));
    B_police = creer<QPushButton>(QStringLiteral("B_police"), 0, 0, 1335, 450);
    B_police->setText(QStringLiteral("POLICE"));
    B_couleur->setEnabled(false);
    B_police->setEnabled(false);
    connect(B_couleur, &QPushButton::clicked, this, fin::garde([this] { B_couleur_Click(); }));
    connect(B_police, &QPushButton::clicked, this, fin::garde([this] { B_police_Click(); }));
}

void JaquetteMariage::Form_Load() {
    chargefait = false;
    Jaquette::Form_Load();
    chargefait = true;
}

// "COULEUR" and "POLICE" in the strip, left of "QUITTER", wherever the strip is laid out again
// (the window maximized by the window manager).
int JaquetteMariage::boutonsEdition(int x, int haut) {
    placer(B_couleur, x, haut, 1335, 450);
    placer(B_police, x, haut + 450, 1335, 450);
    return x + 1335;
}

// Loading: both inserts rebuilt from the album at every opening, the back text taken from
// "jaqtexte.rtf" (made empty when missing) and painted.
bool JaquetteMariage::charger() {
    QStringList vignettes;
    try {
        dao::Database db(base());
        dao::Recordset rs = db.OpenRecordset(
            QStringLiteral("SELECT repertoire, fichier FROM photos ORDER BY [fichier]"));
        nbphotos = rs.RecordCount();
        const QString miniatures = albumcourant.unitestock + QLatin1Char('\\') +
                                   albumcourant.nomalbum + QStringLiteral("\\miniatur\\");
        for (; !rs.Eof() && vignettes.size() < 132; rs.MoveNext()) {
            QString hote;
            try {
                hote = fichiers::hote(miniatures + rs.Fields(0).toString() + QLatin1Char('\\') +
                                      rs.Fields(1).toString() + QStringLiteral(".bmp"));
            } catch (const Erreur &) {
                // A thumbnail without a host path is left out (empty name below).
            }
            vignettes.append(hote);
        }
    } catch (const Erreur &e) {
        avertir(QStringLiteral("Les photos de l'album ") + albumcourant.nomalbum +
                    QStringLiteral(" ne peuvent pas être lues."),
                e);
        return false;
    }
    const disc::FaceVignettes f = disc::grillevignettes(titrejaqav(), vignettes);
    nbparligne = f.n;
    hauttitre = f.hauttitre;
    if (!ecrire(disc::install132(disc::lignesinstallation(QStringLiteral("briquane"))),
                QStringLiteral("install.bmp")) ||
        !ecrire(f.image, QStringLiteral("jaqav.bmp")))
        return false;
    dosbase = dos(nbphotos);
    const QString rtf = fichier(QStringLiteral("jaqtexte.rtf"));
    try {
        if (!fichiers::existeFichier(rtf))
            T_texte->SaveFile(rtf);
        T_texte->LoadFile(rtf);
    } catch (const Erreur &e) {
        avertir(QStringLiteral("Le texte de la jaquette ") + rtf +
                    QStringLiteral(" ne peut pas être lu ou écrit."),
                e);
    }
    couleurtexte();
    enrjaqar();
    return true;
}

void JaquetteMariage::couleurtexte() {
    const QString ini = fichier(QStringLiteral("coutexte.ini"));
    try {
        const QString ligne = fichiers::lireLignes(ini).value(0).trimmed();
        if (ligne.isEmpty())
            throw Erreur(TypeErreur::ValeurMalFormee);
        const quint32 v = quint32(qRound64(vb::Val(ligne.section(QLatin1Char(','), 0, 0))));
        T_texte->setBackColor(QColor(v & 0xff, (v >> 8) & 0xff, (v >> 16) & 0xff));
    } catch (const Erreur &e) {
        qCInfo(lc) << "text colour not read, white written" << ini << e.description();
        try {
            fichiers::ecrireOctets(ini, " 16777215\r\n");
        } catch (const Erreur &) {
            // A program folder that cannot be written: the box keeps white for this run.
        }
        T_texte->setBackColor(Qt::white);
    }
}

// The text painted on the back picture (never on the front): the box's rectangle takes the
// background colour and the plain text in the font and colour of the selection, framed in black.
Picture JaquetteMariage::textejaqar() const {
    disc::Toile t(dosbase);
    QImage &im = t.image();
    const QRect r(disc::pixels(Boite.x()), disc::pixels(Boite.y()), disc::pixels(Boite.width()),
                  disc::pixels(Boite.height()));
    {
        QPainter p(&im);
        p.fillRect(r, T_texte->BackColor());
        QString nom = T_texte->SelFontName().value_or(QStringLiteral("Arial"));
        if (nom == QLatin1String("Arial") || nom == QLatin1String("MS Sans Serif"))
            nom = QStringLiteral("Liberation Sans");
        QFont f(nom);
        f.setPixelSize(disc::taillePixels(T_texte->SelFontSize().value_or(10)));
        f.setBold(T_texte->SelBold().value_or(false));
        f.setItalic(T_texte->SelItalic().value_or(false));
        f.setUnderline(T_texte->SelUnderline().value_or(false));
        f.setStrikeOut(T_texte->SelStrikeThru().value_or(false));
        p.setFont(f);
        p.setPen(T_texte->SelColor().value_or(Qt::black));
        p.setClipRect(r);
        QString texte = T_texte->Text();
        texte.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        p.drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, texte);
    }
    t.cadre(QRect(Boite.x() - 30, Boite.y() - 15, Boite.width() + 60, Boite.height() + 30));
    return t.picture();
}

bool JaquetteMariage::enrjaqar() {
    if (!ecrire(textejaqar(), QStringLiteral("jaqar.bmp")))
        return false;
    try {
        T_texte->SaveFile(fichier(QStringLiteral("jaqtexte.rtf")));
        fichiers::ecrireOctets(fichier(QStringLiteral("coutexte.ini")),
                               textecouleur(T_texte->BackColor()).toLatin1() + "\r\n");
    } catch (const Erreur &e) {
        avertir(QStringLiteral("Le texte de la jaquette ne peut pas être enregistré dans ") +
                    albumcourant.unitestock + QLatin1Char('\\') + albumcourant.nomalbum +
                    QStringLiteral(". Il reste dans la fenêtre."),
                e);
        return false;
    }
    return true;
}

void JaquetteMariage::O_jaqav_Click() {
    B_police->setEnabled(false);
    B_couleur->setEnabled(false);
    if (chargefait)
        enrjaqar();
    Jaquette::O_jaqav_Click();
}

void JaquetteMariage::O_jaqar_Click() {
    B_police->setEnabled(true);
    B_couleur->setEnabled(true);
    Jaquette::O_jaqar_Click();
    T_texte->setFocus();
    T_texte->setSelStart(int(T_texte->Text().size()));
}

// The print choices that show or print the back save the text first when the box is shown:
// what was typed is neither replaced by the file nor missing from the preview.
void JaquetteMariage::O_arriere_Click() {
    if (T_texte->isVisible())
        enrjaqar();
    Jaquette::O_arriere_Click();
}

void JaquetteMariage::O_tout_Click() {
    if (T_texte->isVisible())
        enrjaqar();
    Jaquette::O_tout_Click();
}

void JaquetteMariage::affichjaqav() {
    Jaquette::affichjaqav();
    T_texte->hide();
}

void JaquetteMariage::affichjaqar() {
    Jaquette::affichjaqar();
    try {
        T_texte->clear();
        T_texte->LoadFile(fichier(QStringLiteral("jaqtexte.rtf")));
    } catch (const Erreur &) {
        // No back text yet, or one that cannot be read: the box stays empty for the user to write.
    }
    couleurtexte();
    T_texte->show();
    T_texte->raise();
}

void JaquetteMariage::B_couleur_Click() {
    CommonDialog d;
    d.CancelError = true;
    d.Flags = 5;
    d.Color = T_texte->BackColor();
    try {
        if (d.ShowColor())
            T_texte->setBackColor(d.Color);
    } catch (const Erreur &) {
        // Annuler (CancelError): the colour stays.
    }
}

void JaquetteMariage::B_police_Click() {
    CommonDialog d;
    d.CancelError = true;
    d.Flags = 259;
    T_texte->setSelStart(0);
    T_texte->setSelLength(int(T_texte->Text().size()));
    d.FontName = T_texte->SelFontName().value_or(QStringLiteral("Arial"));
    d.FontSize = T_texte->SelFontSize().value_or(10);
    d.Color = T_texte->SelColor().value_or(Qt::black);
    d.FontBold = T_texte->SelBold().value_or(false);
    d.FontItalic = T_texte->SelItalic().value_or(false);
    d.FontUnderline = T_texte->SelUnderline().value_or(false);
    d.FontStrikethru = T_texte->SelStrikeThru().value_or(false);
    try {
        if (!d.ShowFont())
            return;
    } catch (const Erreur &) {
        return;
    }
    T_texte->setSelStart(0);
    T_texte->setSelLength(int(T_texte->Text().size()));
    T_texte->setSelFontName(d.FontName);
    T_texte->setSelFontSize(d.FontSize);
    T_texte->setSelColor(d.Color);
    T_texte->setSelBold(d.FontBold);
    T_texte->setSelItalic(d.FontItalic);
    T_texte->setSelUnderline(d.FontUnderline);
    T_texte->setSelStrikeThru(d.FontStrikethru);
}

void JaquetteMariage::B_doc_Click() {
    if (O_jaqar->isChecked())
        enrjaqar();
    Jaquette::B_doc_Click();
}

void JaquetteMariage::avantconfig() {
    if (O_jaqar->isChecked())
        enrjaqar();
}

// The closing keeps the pictures and the text; the back is saved when it is displayed.
void JaquetteMariage::fermer() {
    if (O_jaqar->isChecked())
        enrjaqar();
}

// The front and the installation strip turned half a turn, moved by the calibration; the fold
// and the frame on the sheet's own places.
void JaquetteMariage::imprav() {
    imprimeravantgrille();
}

} // namespace album::mariage
