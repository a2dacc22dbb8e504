// The program's question box: a movable modal dialog with a message, OK, Cancel and a normally hidden No.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace veltrano {

class AlertWindow : public QDialog {
    Q_OBJECT
public:
    // The one alert window, made on first use; it is hidden, never closed, by its buttons.
    static AlertWindow& instance();
    static AlertWindow* makeInstance();
    static AlertWindow* existing();

    AlertWindow();
    ~AlertWindow() override;

    // The answer of the last question: OK pressed, No pressed; both false for Cancel.
    bool ok = false;
    bool no = false;

    QLabel* StaticText1() const { return staticText1_; }
    QPushButton* OKButton() const { return okButton_; }
    QPushButton* cancelButton() const { return cancelButton_; }
    QPushButton* NoButton() const { return noButton_; }

    // Shows the question modally over parent (none: over no window) and
    // returns once a button or the title bar hid it; the answer starts false.
    void ShowModalWithin(QWidget* parent);

    void OKButton_Action();
    void cancelButton_Action();
    void NoButton_Action();

    // Escape and the title bar's close box answer as Cancel.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Layout();
    void CreateControls();
    QLabel* staticText1_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QPushButton* noButton_ = nullptr;
};

} // namespace veltrano
