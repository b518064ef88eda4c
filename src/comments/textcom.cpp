// The comment-creation window: its controls at their design places, the editions' profiles,
// what its load and closing do, the pointer on its lists, and its registration.
#include "comments/textcom.h"

#include "comments/fichcom.h"
#include "entry/saisie.h"
#include "platform/dialogues.h"
#include "platform/terminer.h"
#include "shared/albumcourant.h"
#include "shared/basealbum.h"
#include "shared/configprog.h"
#include "shared/ecran.h"
#include "shared/formes.h"
#include "shared/liaisons.h"
#include "shared/paramedition.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace album::comments {

namespace {

Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)

// Client area of the window, twips.
constexpr int LargeurFenetre = 11475;
constexpr int HauteurFenetre = 8580;
// Left and width of the block right of the lists.
constexpr int GaucheBloc = 2640;
constexpr int LargeurBloc = 3705;
// Rows of the information, twips.
constexpr int HauteurLigne = 195;
constexpr int LigneBloc = 2160;   // first row beside the lists ("Année", "Type")
constexpr int LigneFormat = 2370; // "Format(pixels)", colour
constexpr int LigneComment = 2580;
constexpr int LignesPleines = 3195; // first full-width line under the lists
constexpr int Commandes = 8145;     // top of the bottom frames

const QColor Jaune(255, 255, 0);
const QColor VertClair(128, 255, 128);
const QColor JauneClair(255, 255, 192);
const QColor CyanClair(192, 255, 255);

void fond(QWidget *w, const QColor &c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

ProfilTextcom profilPhoto() {
    ProfilTextcom p;
    p.caption = QStringLiteral("ENREGISTREMENT DE COMMENTAIRES ");
    p.legendeClasseur = QStringLiteral("Classeur");
    p.legendeSource = QStringLiteral("Source texte");
    p.bloc = {{QStringLiteral("Année"), QStringLiteral("annee")},
              {QStringLiteral("Type"), QStringLiteral("type")}};
    p.lignes = {{QStringLiteral("Lieu"), QStringLiteral("lieu")},
                {QStringLiteral("Evènement"), QStringLiteral("evenement")},
                {QStringLiteral("Personnages"), QStringLiteral("personnages")}};
    p.docaudio = QStringLiteral("12.4.2");
    return p;
}

ProfilTextcom profilCarte() {
    ProfilTextcom p = profilPhoto();
    p.caption = QStringLiteral("ENREGISTREMENT DE TEXTES ");
    p.audio = false;
    p.legendeSource = QStringLiteral("Affichage texte");
    p.bloc = {{QStringLiteral("Année"), QStringLiteral("annee")}};
    p.lignes = {{QStringLiteral("Pays"), QStringLiteral("pays")},
                {QStringLiteral("Lieu"), QStringLiteral("lieu")},
                {QStringLiteral("Détails"), QStringLiteral("detail")}};
    p.etatbase = true;
    return p;
}

ProfilTextcom profilMariage() {
    ProfilTextcom p = profilPhoto();
    p.caption = QStringLiteral("ENREGISTREMENT DE TEXTES ");
    p.depuisSaisie = false;
    p.docTextcom = true;
    p.legendeClasseur = QStringLiteral("Répertoire");
    p.docaudio = QStringLiteral("8.6.2");
    p.bloc.clear();
    p.lignes.clear();
    return p;
}

} // namespace

const ProfilTextcom &profiltextcom() {
    static const ProfilTextcom photo = profilPhoto();
    static const ProfilTextcom carte = profilCarte();
    static const ProfilTextcom mariage = profilMariage();
    switch (paramedition().edition) {
    case Edition::CartesPostales:
        return carte;
    case Edition::Mariage:
        return mariage;
    case Edition::Photo:
        break;
    }
    return photo;
}

Textcom::Textcom(QWidget *parent) : Fenetre(QStringLiteral("Textcom"), parent) {
    QFont police(QStringLiteral("Arial"));
    police.setPixelSize(11);
    setFont(police);
    // Frames as the window was drawn: the title sits in the top line, so the options placed
    // under it in twips stay clear of the line.
    setStyleSheet(QStringLiteral(
        "QGroupBox { border: 1px solid #a0a0a0; border-radius: 2px; margin-top: 6px; }"
        "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; "
        "left: 6px; padding: 0 2px; }"
        "QGroupBox, QGroupBox QRadioButton, QGroupBox QPushButton { font-family: Arial; "
        "font-size: 11px; }"));
    construire();
    connecter();
}

Textcom::~Textcom() = default;

QLabel *Textcom::etiquette(const QString &nom, const QString &texte, int l, int t, int w, int h) {
    auto *e = creer<QLabel>(nom, l, t, w, h);
    e->setText(texte);
    return e;
}

QLabel *Textcom::champvaleur(const QString &nom, int l, int t, int w, int h) {
    auto *e = creer<QLabel>(nom, l, t, w, h);
    fond(e, JauneClair);
    e->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return e;
}

void Textcom::construire() {
    setCaption(profiltextcom().caption);
    resize(pixels(LargeurFenetre), pixels(HauteurFenetre));
    construireGauche();
    construireInfos();
    construireDroite();
    construireCommandes();
    if (profiltextcom().audio)
        construireAudio();
}

void Textcom::construireGauche() {
    const ProfilTextcom &p = profiltextcom();
    E_repertoire = etiquette(QStringLiteral("E_repertoire"), p.legendeClasseur, 0, 0, 1305, 210);
    L_repertoire = creer<QListWidget>(QStringLiteral("L_repertoire"), 0, 225, 1305, 2865);
    fond(L_repertoire, Jaune);
    etiqueter(L_repertoire, E_repertoire);
    E_fichier = etiquette(QStringLiteral("E_fichier"), QStringLiteral("Photo"), 1305, 0, 1305, 210);
    L_fichier = creer<QListWidget>(QStringLiteral("L_fichier"), 1305, 225, 1305, 2865);
    fond(L_fichier, VertClair);
    etiqueter(L_fichier, E_fichier);
    for (QListWidget *l : {L_repertoire, L_fichier}) {
        l->setSelectionMode(QAbstractItemView::SingleSelection);
        l->viewport()->installEventFilter(this);
    }

    E_verif = etiquette(QStringLiteral("E_verif"), QStringLiteral("Textes stockage"), GaucheBloc, 0,
                        LargeurBloc, 210);
    E_verif->setAlignment(Qt::AlignCenter);
    G_repertoire = creer<Grille>(QStringLiteral("G_repertoire"), GaucheBloc + 420, 225, 2865, 555);
    G_repertoire->setRows(2);
    G_repertoire->setCols(3);
    G_repertoire->setFixedRows(1);
    G_repertoire->setFixedCols(0);
    G_repertoire->setScrollBars(Grille::flexScrollBarNone);
    // Exactly its two rows high.
    G_repertoire->setFixedHeight(G_repertoire->rowHeight(0) + G_repertoire->rowHeight(1) +
                                 2 * G_repertoire->frameWidth());
    etiqueter(G_repertoire, E_verif);
    B_mail = creer<QPushButton>(QStringLiteral("B_mail"), GaucheBloc, 780, LargeurBloc, 315);
    B_mail->setText(QStringLiteral("TRANSFERER LES COMMENTAIRES E-MAIL"));
    F_texte = creer<QGroupBox>(QStringLiteral("F_texte"), GaucheBloc, 1110, LargeurBloc, 510);
    F_texte->setTitle(p.legendeSource);
    const auto option = [this](QGroupBox *cadre, const QString &nom, const QString &texte, int l,
                               int t, int w) {
        auto *o = new QRadioButton(texte, cadre);
        nommer(o, nom);
        placer(o, l, t, w, 225);
        return o;
    };
    O_stockage =
        option(F_texte, QStringLiteral("O_stockage"), QStringLiteral("Stockage"), 120, 240, 1140);
    O_disket =
        option(F_texte, QStringLiteral("O_disket"), QStringLiteral("Externe"), 1320, 240, 1140);
    O_mail = option(F_texte, QStringLiteral("O_mail"), QStringLiteral("E_Mail"), 2520, 240, 1140);
    B_supp = creer<QPushButton>(QStringLiteral("B_supp"), GaucheBloc, 1635, LargeurBloc, 300);
    B_supp->setText(QStringLiteral("SUPPRIMER LE COMMENTAIRE E-MAIL"));
    B_supp->hide();
    E_mail = etiquette(QStringLiteral("E_mail"), QStringLiteral("Expéditeur:"), GaucheBloc, 1950,
                       LargeurBloc, 195);
    E_mail->setTextFormat(Qt::PlainText); // a sender's line is shown as it is written
    fond(E_mail, CyanClair);
    E_mail->hide();
}

void Textcom::construireInfos() {
    const ProfilTextcom &p = profiltextcom();
    // Beside the lists: the short fields in pairs, then the format and the colour, then the
    // comment states.
    const int places[2][3] = {{GaucheBloc, 585, 690}, {GaucheBloc + 1365, 480, 1860}};
    for (int i = 0; i < p.bloc.size() && i < 2; ++i) {
        const ChampInfo &c = p.bloc[i];
        const auto &pl = places[i];
        legendes_ << c.legende;
        etiquette(QStringLiteral("E_") + c.champ, c.legende, pl[0], LigneBloc, pl[1], HauteurLigne);
        auto *v = champvaleur(QStringLiteral("T_") + c.champ, pl[0] + pl[1], LigneBloc, pl[2],
                              HauteurLigne);
        etiqueter(v, c.legende);
        valeurs_.insert(c.champ, v);
    }
    etiquette(QStringLiteral("E_format"), QStringLiteral("Format(pixels)"), GaucheBloc, LigneFormat,
              1140, HauteurLigne);
    T_format =
        champvaleur(QStringLiteral("T_format"), GaucheBloc + 1155, LigneFormat, 1080, HauteurLigne);
    etiqueter(T_format, QStringLiteral("Format(pixels)"));
    valeurs_.insert(QStringLiteral("pixels"), T_format);
    E_couleur = champvaleur(QStringLiteral("E_couleur"), GaucheBloc + 2325, LigneFormat, 1380,
                            HauteurLigne);
    E_couleur->setText(QStringLiteral("Couleur:"));
    const int moitie = (LargeurBloc - 45) / 2;
    etiquette(QStringLiteral("E_titretexte"), QStringLiteral("Commentaire Texte"), GaucheBloc,
              LigneComment, moitie, HauteurLigne);
    E_comtexte = champvaleur(QStringLiteral("E_comtexte"), GaucheBloc, LigneComment + 210, moitie,
                             2 * HauteurLigne);
    E_comtexte->setText(QStringLiteral("Texte:"));
    E_comtexte->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (p.audio) {
        const int droite = GaucheBloc + moitie + 45;
        etiquette(QStringLiteral("E_titreaudio"), QStringLiteral("Commentaire Audio"), droite,
                  LigneComment, moitie, HauteurLigne);
        E_comaudio = champvaleur(QStringLiteral("E_comaudio"), droite, LigneComment + 210, moitie,
                                 2 * HauteurLigne);
        E_comaudio->setText(QStringLiteral("Audio:"));
        E_comaudio->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    // Under the lists: the full-width lines.
    for (int i = 0; i < p.lignes.size(); ++i) {
        const ChampInfo &c = p.lignes[i];
        const int t = LignesPleines + i * HauteurLigne;
        legendes_ << c.legende;
        etiquette(QStringLiteral("E_") + c.champ, c.legende, 0, t, 1185, HauteurLigne);
        auto *v = champvaleur(QStringLiteral("T_") + c.champ, 1200, t, 5175, HauteurLigne);
        etiqueter(v, c.legende);
        valeurs_.insert(c.champ, v);
    }
    L_photo = creer<ImageControl>(QStringLiteral("L_photo"), 0, 3810, LargeurColonne, 4335);
    etiqueter(L_photo, QStringLiteral("Photo choisie"));
    L_photo->hide();
}

void Textcom::construireDroite() {
    E_admail = etiquette(QStringLiteral("E_admail"),
                         QStringLiteral("Adresse E-mail pour la réception des commentaires"),
                         LargeurColonne + 75, 0, 5025, 210);
    T_admail = creer<QLineEdit>(QStringLiteral("T_admail"), LargeurColonne + 75, 225, 4290, 240);
    etiqueter(T_admail, E_admail);
    B_admail = creer<QPushButton>(QStringLiteral("B_admail"), LargeurColonne + 4425, 210, 675, 270);
    B_admail->setText(QStringLiteral("OK"));
    E_text = creer<QLabel>(QStringLiteral("E_text"), LargeurColonne, 480, 5100, 195);
    fond(E_text, Jaune);
    T_texte = creer<BoiteTexte>(QStringLiteral("T_texte"), LargeurColonne, 675, 5100, 7455);
    etiqueter(T_texte, QStringLiteral("Texte du commentaire"));
    T_clpbd = creer<TexteRiche>(QStringLiteral("T_clpbd"), 0, 0, 15, 15);
    F_traitext =
        creer<QGroupBox>(QStringLiteral("F_traitext"), LargeurColonne, Commandes, 5100, 435);
    const auto bouton = [this](const QString &nom, const QString &texte, int l, int w) {
        auto *b = new QPushButton(texte, F_traitext);
        nommer(b, nom);
        placer(b, l, 75, w, 300);
        return b;
    };
    B_okperson = bouton(QStringLiteral("B_okperson"), QStringLiteral("ENREG STOCKAGE"), 45, 1575);
    B_police = bouton(QStringLiteral("B_police"), QStringLiteral("POLICE"), 1650, 840);
    B_couper = bouton(QStringLiteral("B_couper"), QStringLiteral("COUPER"), 2505, 840);
    B_copier = bouton(QStringLiteral("B_copier"), QStringLiteral("COPIER"), 3360, 840);
    B_coller = bouton(QStringLiteral("B_coller"), QStringLiteral("COLLER"), 4215, 840);
    B_okperson->setEnabled(false);
    editeur = new EditeurTexte(this, {T_texte, T_clpbd, B_couper, B_copier, B_coller, B_police});
    editeur->apresPolice = [this] { T_texte->viewport()->update(); };
}

void Textcom::construireCommandes() {
    F_commande = creer<QGroupBox>(QStringLiteral("F_commande"), 0, Commandes, LargeurColonne, 435);
    B_finperson = new QPushButton(QStringLiteral("QUITTER"), F_commande);
    nommer(B_finperson, QStringLiteral("B_finperson"));
    placer(B_finperson, 60, 75, 1575, 300);
    B_doc = new QPushButton(QStringLiteral("DOC"), F_commande);
    nommer(B_doc, QStringLiteral("B_doc"));
    placer(B_doc, 4740, 75, 1575, 300);
    if (!profiltextcom().audio)
        return;
    F_comment = new QGroupBox(F_commande);
    nommer(F_comment, QStringLiteral("F_comment"));
    placer(F_comment, 1755, 15, 2865, 405);
    O_texte = new QRadioButton(QStringLiteral("Texte"), F_comment);
    nommer(O_texte, QStringLiteral("O_texte"));
    placer(O_texte, 180, 105, 1200, 225);
    O_audio = new QRadioButton(QStringLiteral("Audio"), F_comment);
    nommer(O_audio, QStringLiteral("O_audio"));
    placer(O_audio, 1560, 105, 1200, 225);
}

void Textcom::connecter() {
    const auto relier = [this](auto *emetteur, auto signal, auto action) {
        connect(emetteur, signal, this, fin::garde(action));
    };
    relier(B_finperson, &QPushButton::clicked, [this] { B_finperson_Click(); });
    relier(B_doc, &QPushButton::clicked, [this] { B_doc_Click(); });
    relier(B_admail, &QPushButton::clicked, [this] { B_admail_Click(); });
    relier(B_okperson, &QPushButton::clicked, [this] { B_okperson_Click(); });
    // The keyboard moves the binder selection too; code selects with signals blocked and runs
    // the handling itself.
    relier(L_repertoire, &QListWidget::currentRowChanged, [this] { L_repertoire_Click(); });
    relier(O_stockage, &QRadioButton::toggled, [this] {
        if (O_stockage->isChecked())
            O_stockage_Click();
    });
    if (O_texte)
        relier(O_texte, &QRadioButton::toggled, [this] {
            if (O_texte->isChecked())
                O_texte_Click();
        });
    relier(O_disket, &QRadioButton::toggled, [this] {
        if (O_disket->isChecked())
            O_disket_Click();
    });
    relier(O_mail, &QRadioButton::toggled, [this] {
        if (O_mail->isChecked())
            O_mail_Click();
    });
    relier(B_supp, &QPushButton::clicked, [this] { B_supp_Click(); });
    relier(B_mail, &QPushButton::clicked, [this] { B_mail_Click(); });
    if (F_audio)
        connecterAudio();
}

// --- Load and closing ------------------------------------------------------------------------

void Textcom::Form_Load() {
    enChargement_ = true;
    relirecfg();
    Move((ecran.largtwips - Width()) / 2, (ecran.hauttwips - Height()) / 2 - ecran.corrhaut);
    ouvrirbase();
    listerepertoire();
    colonnes();
    refus = false;
    photochargee = false;
    dernierephoto.clear();
    dernierclasseur.clear();
    L_photo->imggamma(configprog.gamma);
    choisiroption(O_stockage);
    if (O_texte)
        choisiroption(O_texte);
    else
        O_texte_Click(); // text only: the text mode is the window's one mode
    T_texte->setLocked(true);
    placeraudio();
    adrmail();
    creatmailapp();
    enChargement_ = false;
    depuissaisie();
}

void Textcom::depuissaisie() {
    if (!liaisons.comsaisie || !profiltextcom().depuisSaisie ||
        !formes::chargee(QStringLiteral("SAISIE")))
        return;
    auto *s = formes::de<entry::Saisie>(QStringLiteral("SAISIE"));
    if (!s)
        return;
    choisirclasseur(entry::Saisie::texte(s->L_repertoire));
    selectionner(L_fichier, entry::Saisie::texte(s->L_fichier));
    fichiermousedown();
    fichiermouseup();
    T_texte->setLocked(texteillisible || elementphoto().isEmpty());
}

bool Textcom::ouvrirbase() {
    D_person.DatabaseName =
        basealbum::cheminBase(albumcourant.unitestock, albumcourant.nomalbum, albumcourant.nombd);
    D_person.RecordSource = QStringLiteral("photos");
    try {
        D_person.Refresh();
        return true;
    } catch (const Erreur &e) {
        qCWarning(lc) << "base de l'album non ouverte" << D_person.DatabaseName << e.description();
        MsgBox(QStringLiteral("La base de données de l'album ne peut pas être ouverte:\r") +
                   e.description(),
               vbExclamation, QStringLiteral("BASE DE DONNEES"));
        return false;
    }
}

// A close by the window's own box asks about a modified text as QUITTER does: nothing typed is
// lost without the owner's consent.
void Textcom::Form_Unload(int &cancel) {
    if (!parQuitter_ && photochargee && editeur->textemodif) {
        veriftexte();
        if (refus) {
            cancel = 1;
            refuserchoix();
            return;
        }
    }
    parQuitter_ = false;
    if (F_audio) {
        if (!F_audio->etat.pretEnreg) // a recording running is put in place, not lost
            B_enregaudio_Click();
        F_audio->fermer();
    }
    retourSaisie();
    D_person.Close();
}

void Textcom::retourSaisie() {
    if (!liaisons.comsaisie)
        return;
    liaisons.comsaisie = false;
    if (!formes::chargee(QStringLiteral("SAISIE")))
        return;
    Fenetre *f = formes::forme(QStringLiteral("SAISIE"));
    f->Show();
    auto *s = qobject_cast<entry::Saisie *>(f);
    const QString element = elementphoto();
    if (!s || element.isEmpty())
        return;
    selectionner(s->L_repertoire, classeur());
    s->L_repertoire_Click();
    selectionner(s->L_fichier, nomphoto(element));
    s->L_fichier_Click();
}

// --- Pointer on the lists --------------------------------------------------------------------

bool Textcom::eventFilter(QObject *objet, QEvent *evenement) {
    const auto t = evenement->type();
    const bool souris = t == QEvent::MouseButtonPress || t == QEvent::MouseButtonDblClick ||
                        t == QEvent::MouseMove || t == QEvent::MouseButtonRelease;
    if (souris && objet == L_repertoire->viewport()) {
        if (L_repertoire->isEnabled())
            sourisclasseur(evenement);
        return true;
    }
    if (souris && objet == L_fichier->viewport()) {
        if (L_fichier->isEnabled())
            sourisfichier(evenement);
        return true;
    }
    return Fenetre::eventFilter(objet, evenement);
}

// A press chooses the binder under the pointer, the one already chosen included.
void Textcom::sourisclasseur(QEvent *e) {
    const auto t = e->type();
    if (t != QEvent::MouseButtonPress && t != QEvent::MouseButtonDblClick)
        return;
    auto *souris = static_cast<QMouseEvent *>(e);
    QListWidgetItem *element = L_repertoire->itemAt(souris->position().toPoint());
    if (!element)
        return;
    fin::executer([this, element] {
        {
            const QSignalBlocker b(L_repertoire);
            L_repertoire->setCurrentItem(element);
            element->setSelected(true);
        }
        L_repertoire_Click();
    });
}

// As on the list boxes the window was made for: the press selects the photo under the
// pointer and previews it; with the button held, each photo reached is selected and
// previewed; the release loads the photo selected. A press whose unsaved-text question was
// shown loses its release, as a box took it.
void Textcom::sourisfichier(QEvent *e) {
    const auto t = e->type();
    auto *souris = static_cast<QMouseEvent *>(e);
    const auto pointee = [this, souris] {
        QListWidgetItem *element = L_fichier->itemAt(souris->position().toPoint());
        if (element && !(element == L_fichier->currentItem() && element->isSelected())) {
            const QSignalBlocker b(L_fichier);
            L_fichier->setCurrentItem(element);
            element->setSelected(true);
        }
    };
    if (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonDblClick) {
        fin::executer([this, pointee] {
            pressionperdue_ = false;
            questionposee_ = false;
            pointee();
            L_fichier_MouseDown();
            pressionperdue_ = questionposee_;
        });
    } else if (t == QEvent::MouseMove) {
        if (souris->buttons() == Qt::NoButton || pressionperdue_)
            return;
        fin::executer([this, pointee] {
            if (!boutonappuye)
                return;
            pointee();
            L_fichier_MouseMove();
        });
    } else if (t == QEvent::MouseButtonRelease) {
        if (pressionperdue_) {
            pressionperdue_ = false;
            boutonappuye = false;
            return;
        }
        fin::executer([this] { L_fichier_MouseUp(); });
    }
}

// --- Helpers ---------------------------------------------------------------------------------

QString Textcom::classeur() const {
    return entry::Saisie::texte(L_repertoire);
}

QString Textcom::elementphoto() const {
    return entry::Saisie::texte(L_fichier);
}

QString Textcom::nomphoto(const QString &element) {
    return element.endsWith(QLatin1String("  **")) ? element.left(element.size() - 4) : element;
}

void Textcom::selectionner(QListWidget *liste, const QString &texte) {
    const QSignalBlocker b(liste);
    for (int i = 0; i < liste->count() && !texte.isEmpty(); ++i)
        if (liste->item(i)->text().compare(texte, Qt::CaseInsensitive) == 0) {
            liste->setCurrentRow(i);
            liste->item(i)->setSelected(true);
            return;
        }
    liste->setCurrentRow(-1);
    liste->clearSelection();
}

void Textcom::choisirclasseur(const QString &c) {
    selectionner(L_repertoire, c);
    L_repertoire_Click();
}

void Textcom::choisiroption(QRadioButton *o) {
    if (!o || o->isChecked())
        return;
    {
        const QSignalBlocker b(o);
        o->setChecked(true);
    }
    if (o == O_stockage)
        O_stockage_Click();
    else if (o == O_texte)
        O_texte_Click();
    else if (o == O_audio)
        O_audio_Click();
    else if (o == O_disket)
        O_disket_Click();
    else if (o == O_mail)
        O_mail_Click();
}

QString Textcom::source() const {
    if (O_disket->isChecked())
        return QStringLiteral("Externe");
    if (O_mail->isChecked())
        return QStringLiteral("E_Mail");
    return QStringLiteral("Stockage");
}

void Textcom::couleurstatut(const QColor &couleur, const QString &texte) {
    fond(E_text, couleur);
    QPalette p = E_text->palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 0));
    E_text->setPalette(p);
    E_text->setText(texte);
}

void Textcom::adrmail() {
    T_admail->setText(comments::adrmail(T_admail->text()));
}

void Textcom::B_admail_Click() {
    comments::B_admail_Click(T_admail->text());
}

void enregistrerFenetreTextcom() {
    formes::enregistrer(QStringLiteral("Textcom"), [] { return new Textcom; });
}

} // namespace album::comments
