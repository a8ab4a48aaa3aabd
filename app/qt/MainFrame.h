#pragma once

#include "app/ReportCommands.h"
#include "app/UiMode.h"
#include "link/CollectorLink.h"
#include "link/MeterLink.h"
#include "report/ReportWindow.h"

#include <QMainWindow>

#include <deque>
#include <map>
#include <memory>
#include <vector>

class QAction;
class QComboBox;
class QDateTimeEdit;
class QMenu;
class QToolBar;
class QWidget;
class CSvod_6XView;

// The program's only top-level window: menus, accelerators, the toolbar with
// the period pickers and the collector's meter list, the report commands and
// the frame messages (start messages and link messages).
class CMainFrame : public QMainWindow,
                   public ReportWindow,
                   public LinkFrame,
                   public DeviceList,
                   public ReportCommandHost {
    Q_OBJECT
public:
    explicit CMainFrame(QWidget* parent = nullptr);
    ~CMainFrame() override;

    // ReportWindow
    void SetReportTitle(const std::string& title) override;
    void DrawActiveView() override;
    void InvalidateActiveView() override;

    // MainWindow
    void ResetReportView() override;
    platform::OleDate StartPickerDate() const override;
    platform::OleDate EndPickerDate() const override;
    ReportWindow* Window() override { return this; }

    // LinkFrame
    void PostFrameMessage(unsigned message, long wParam) override;
    Rect FrameRect() const override;
    void MaximizeWindow() override;
    void ScrollViewToOrigin() override;
    void RunCollectorSession() override;

    // DeviceList
    void ClearDevices() override;
    void AddDevice(const DeviceItem& item) override;
    void SelectFirstDevice() override;
    std::optional<int> SelectedDeviceType() const override;
    std::string DeviceText() const override;
    void EnableDeviceCombo(bool enable) override;
    void RedrawNow() override;

    // ReportCommandHost
    bool HasCollectorImage() const override;
    void BuildCollectorReport() override;
    void OpenLink() override;

    void ApplyUiMode();
    void UpdateSaveTypeChecks();

    // Runs the command with that id as its menu item, button or accelerator does.
    void RunCommand(int id);

    // For the tests: the pieces as the user sees them.
    QAction* CommandAction(int id) const;
    QWidget* ToolbarItem(int id) const;
    QDateTimeEdit* StartPicker() const { return startPicker_; }
    QDateTimeEdit* EndPicker() const { return endPicker_; }
    QComboBox* DeviceCombo() const { return deviceCombo_; }
    CollectorLink& Collector() { return *collector_; }
    CSvod_6XView* View() const { return view_; }

    void OnReportDays();
    void OnReportHourly();
    void OnSetupLink();
    void OnToolbarShort();
    void OnToolbarFull();
    void OnSetupHeader();
    void OnFileLoad();
    // Loads a chosen file as File/Load does after its dialog.
    void LoadChosenFile(const std::filesystem::path& file);
    void OnLoadLastReport();
    // Rewrites LastRep.rpt and rebuilds the shown report from it.
    void SaveAndReloadLastReport();
    void OnAppAbout();
    void OnHelpManual();
    void OnHelpWeb();
    void OnFileReadCollector();
    void OnFileCollectorTask();
    void OnReportPrint();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct PendingMessage {
        unsigned message;
        long wParam;
    };
    class HandlingScope;

    void CreateActions();
    void CreateToolBar();
    QDateTimeEdit* CreatePicker(int id);
    void RenderMenuBar();
    void FillMenu(QMenu& menu, const std::vector<MenuEntry>& items);
    void RenderToolbarVisibility();
    void ShowIdleMessage();
    void StartUp();

    void DeliverFrameMessage(unsigned message, long wParam);
    void HandleFrameMessage(unsigned message, long wParam);
    void ReplayPendingMessages();

    std::map<int, QAction*> actions_;
    std::map<int, QAction*> toolbarItems_; // toolbar slot id -> its widget action
    std::vector<QMenu*> menus_;
    MenuBar menu_;
    ToolbarVisibility toolbarShown_;
    QToolBar* toolBar_ = nullptr;
    QDateTimeEdit* startPicker_ = nullptr;
    QDateTimeEdit* endPicker_ = nullptr;
    QComboBox* deviceCombo_ = nullptr;
    CSvod_6XView* view_ = nullptr;
    std::unique_ptr<MeterLink> link_;
    std::unique_ptr<CollectorLink> collector_;

    bool settingsLoaded_ = false;
    bool closing_ = false;
    int handlingDepth_ = 0;
    bool replaying_ = false;
    std::deque<PendingMessage> pending_;
};
