// The Preferences dialog: significant digits, uncertainties on data, field entered directly.
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;

namespace veltrano {

class Settings;
class UnixButton;

class PrefsWindow : public QDialog {
    Q_OBJECT
public:
    // The open Preferences window, or none.
    static PrefsWindow* existing();
    // The Preferences command: the open window, or a new one over these preferences (the
    // application's, which the model window shares), shown and brought to the front.
    static void showPreferences(Settings& settings);

    explicit PrefsWindow(Settings& settings);
    ~PrefsWindow() override;

    QLabel* StaticText1() const { return staticText1_; }
    QComboBox* PopupMenu1() const { return popupMenu1_; }
    UnixButton* OKButton() const { return okButton_; }
    UnixButton* CancelButton() const { return cancelButton_; }
    QCheckBox* UncertaintyCheckbox() const { return uncertaintyCheckbox_; }
    QCheckBox* MagFieldPrefButton() const { return magFieldPrefButton_; }

    // Loads the controls from the settings.
    void Event_Open();
    // Stores the settings, applies them to the model and data windows, writes
    // the preferences file and closes.
    void OKButton_Action();
    void CancelButton_Action();
    void Event_Close();

    // Escape answers as Cancel.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Layout();
    void CreateControls();
    QLabel* staticText1_ = nullptr;
    QComboBox* popupMenu1_ = nullptr;
    UnixButton* okButton_ = nullptr;
    UnixButton* cancelButton_ = nullptr;
    QCheckBox* uncertaintyCheckbox_ = nullptr;
    QCheckBox* magFieldPrefButton_ = nullptr;
    bool closed_ = false;
    Settings& settings_;
};

} // namespace veltrano
