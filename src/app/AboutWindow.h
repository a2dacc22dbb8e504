// The About box: the program's version and credits; a click closes it.
#pragma once

#include <QDialog>

class QLabel;

namespace veltrano {

class AboutWindow : public QDialog {
    Q_OBJECT
public:
    // The About box, made when none is open; closing it destroys it.
    static AboutWindow& instance();
    static AboutWindow* makeInstance();
    static AboutWindow* existing();
    // The credits the box shows.
    static QString credits();
    // The program's long version text: its name and version, empty without a version.
    static QString LongVersion();

    AboutWindow();
    ~AboutWindow() override;

    QLabel* StaticText1() const { return staticText1_; }
    QLabel* StaticText2() const { return staticText2_; }

    // Shows the box modally; returns once it has closed (and is gone).
    static void showModal();

    void StaticText2_Open();
    bool Event_MouseDown(int x, int y);
    void Event_Close();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void Layout();
    void CreateControls();
    QLabel* staticText1_ = nullptr;
    QLabel* staticText2_ = nullptr;
    bool closed_ = false;
};

// What closing a dialog that stands for no document does: the hidden model
// window decides whether the program ends; without a model window it ends.
void afterDialogClosed(QWidget* dialog);

} // namespace veltrano
