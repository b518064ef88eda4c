#pragma once
// The multimedia control's button bar (`M_audio`, `M_voix`): four buttons, Play, Pause, Stop
// and Record, over its own wave device (son_onde.h). A press of an enabled button first
// emits its click event (the window's handler runs: it may close the device), then gives the
// device its command; the bar never writes a file itself (a recording is kept until the
// window gives "Save").
//
// The device's members are the bar's (DeviceType, FileName, Notify, Wait, Shareable,
// Command, Mode, Error, Done), as on the control. Each button has its enabled state
// (PlayEnabled, ...); all four are enabled when the bar is made. The bar is placed by the
// window in twips like any control; its buttons share its width.

#include "platform/son/son_onde.h"

#include <QColor>
#include <QIcon>
#include <QWidget>

class QToolButton;

namespace album::son {

// The 16-pixel pictures of the sound buttons, drawn here so they look the same under every
// style: 0 a triangle (play), 1 two bars (pause), 2 a square (stop), 3 a red disc (record).
QIcon iconeCommande(int dessin, QColor couleur = QColor(30, 30, 30));

class MMControl : public QWidget {
    Q_OBJECT

public:
    explicit MMControl(QWidget *parent = nullptr);

    WaveAudio &peripherique() { return onde_; }

    QString DeviceType() const { return onde_.DeviceType(); }
    void setDeviceType(const QString &t) { onde_.setDeviceType(t); }
    QString FileName() const { return onde_.FileName(); }
    void setFileName(const QString &f) { onde_.setFileName(f); }
    void setNotify(bool v) { onde_.setNotify(v); }
    void setWait(bool v) { onde_.setWait(v); }
    void setShareable(bool v) { onde_.setShareable(v); }
    bool Notify() const { return onde_.Notify(); }
    bool Wait() const { return onde_.Wait(); }
    bool Shareable() const { return onde_.Shareable(); }
    void Command(const QString &commande) { onde_.Command(commande); }
    int Mode() const { return onde_.Mode(); }
    int Error() const { return onde_.Error(); }
    QString ErrorMessage() const { return onde_.ErrorMessage(); }

    bool PlayEnabled() const;
    bool PauseEnabled() const;
    bool StopEnabled() const;
    bool RecordEnabled() const;
    void setPlayEnabled(bool v);
    void setPauseEnabled(bool v);
    void setStopEnabled(bool v);
    void setRecordEnabled(bool v);

    // The four buttons (for tests and for outside automation: each has an accessible name).
    QToolButton *boutonPlay() const { return play_; }
    QToolButton *boutonPause() const { return pause_; }
    QToolButton *boutonStop() const { return stop_; }
    QToolButton *boutonRecord() const { return record_; }

signals:
    void Done(int NotifyCode);
    void PlayClick();
    void PauseClick();
    void StopClick();
    void RecordClick();

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    QToolButton *bouton(const QString &nom, const QString &texte, int dessin);

    WaveAudio onde_;
    QToolButton *play_, *pause_, *stop_, *record_;
};

} // namespace album::son
