#pragma once
// The contact window `CONTACT` ("CONTACT INTERNET"): a short message to the maker's contact
// address through the mail layer ("Message"), or the maker's web page for a newer version
// ("Mise à jour"). The address, its display name and the page are settings of the mail layer
// (courrier.ini in the program folder).

#include "platform/dialogues/fenetre.h"

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace album::start {

class CONTACT : public Fenetre {
    Q_OBJECT
public:
    CONTACT();

    QGroupBox *F_contact;
    QLabel *E_accueil;
    QPlainTextEdit *T_message;
    QRadioButton *O_mail;
    QRadioButton *O_maj;
    QPushButton *B_envoi;
    QPushButton *B_doc;
    QPushButton *B_fin;

    void O_mail_Click();
    void O_maj_Click();
    void B_envoi_Click();
    void B_doc_Click();
    void B_fin_Click();

protected:
    void Form_Load() override;

private:
    void envoyer();
    void connecter();
};

} // namespace album::start
