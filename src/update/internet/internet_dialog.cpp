// The internet update's dialogs, from the choice of a connection to the downloaded image.

#include "engine/engine_state.h"
#include "engine/hii_strings.h"
#include "generated/pictures.h"
#include "gui/pages/dialogs/dialog.h"
#include "gui/pages/page_looks.h"
#include "gui/pages/tree/show_page.h"
#include "strings/driver.h"
#include "update/install.h"
#include "update/internet/connection_panels.h"
#include "update/internet/download_progress.h"
#include "update/internet_update.h"
#include "update/page/choice_dialog.h"
#include "update/page/flash_page.h"

namespace update {
namespace {

using engine::OwnText;
using gui::Dialog;
namespace theme = gui::theme;

/// What was entered stays for the next attempt, and a connection for the next visit.
ConnectionSettings settings;
std::unique_ptr<Connection> connection;

/// A dialog with one paragraph, in place of whichever was open.
Dialog MakeNotice(uint16_t title, uint16_t text_id, bool has_buttons) {
  gui::ShowCurrentPage();
  const std::u16string text = OwnText(text_id);
  const int height = Dialog::MeasureText(text);
  Dialog dialog(OwnText(title), Dialog::kWidth, height, has_buttons);
  IgnoreFunctionKeys(dialog.root());
  dialog.AddText(text, 0, height);
  return dialog;
}

/// For the time in which the network keeps the event loop from running.
void ShowWait(uint16_t title, uint16_t text) {
  MakeNotice(title, text, /*has_buttons=*/false).Show();
  gui::RedrawNow();
}

void ShowNetworkMessage(uint16_t title, uint16_t text) {
  Dialog dialog = MakeNotice(title, text, /*has_buttons=*/true);
  dialog.AddButtons({{str::NetworkOk}});
  dialog.Show();
}

/// The download failed, or the index could not be fetched.
void CloseNetworkConnection() {
  connection.reset();
  ShowInternetStatus(false);
  ShowNetworkMessage(str::ServerFileNotFound, str::ServerConnectionFailed);
}

void DownloadUpdate(const net::IndexFileEntry& file) {
  ShowWait(str::DownloadNote, str::DownloadingWait);
  const auto image = [&] {
    const DownloadProgress progress(*connection);
    return connection->Download(file);
  }();
  if (!image) return CloseNetworkConnection();
  gui::ShowCurrentPage();
  InstallUpdate(*image, OwnText(str::DownloadSucceeded));
}

void OfferDownload(const net::IndexFileEntry& file) {
  constexpr int kCaptionHeight = theme::Grid(3);
  const std::u16string question = OwnText(str::DownloadQuestion);
  const int name_height = Dialog::MeasureText(file.Name) + theme::Grid(2);
  const int question_top = kCaptionHeight + name_height;
  const int question_height = Dialog::MeasureText(question);

  gui::ShowCurrentPage();
  Dialog dialog(OwnText(str::DownloadNote), Dialog::kWidth, question_top + question_height);
  IgnoreFunctionKeys(dialog.root());
  dialog.AddText(OwnText(str::LatestBiosFile), 0, kCaptionHeight);
  dialog.AddText(file.Name, kCaptionHeight, name_height)
      .AddStyle({{gui::Property::TextColour, theme::kAccent}});
  dialog.AddText(question, question_top, question_height);
  dialog.AddButtons({{str::NetworkOk, [file] { DownloadUpdate(file); }}, {str::Cancel}});
  dialog.Show();
}

void FetchUpdateIndex() {
  const auto newer = connection->FindNewerVersion();
  if (!newer) return CloseNetworkConnection();
  ShowInternetStatus(true);
  if (!*newer) return ShowNetworkMessage(str::UpToDateTitle, str::BiosUpToDate);
  OfferDownload(**newer);
}

void Connect(InternetUpdateMode mode) {
  ShowWait(str::NetworkConnection, str::NetworkConnecting);
  settings.mode = mode;
  connection = Connection::ConnectNetwork(engine::ImageHandle, settings).value_or(nullptr);
  uefi::Wipe(uefi::MutableBytesOf(settings.account.Login_Password));
  if (!connection) return ShowNetworkMessage(str::ConnectionFailed, str::CheckNetworkConnection);

  // A session's timers and receives must not run on into an operating system's loader.
  gui::AtSetupExit([] { connection.reset(); });
  FetchUpdateIndex();
}

void ShowConnectionTypePanel();

PanelActions ActionsFor(InternetUpdateMode mode) {
  return {.on_ok = [mode] { Connect(mode); }, .on_back = ShowConnectionTypePanel};
}

void OnDhcpChosen() { Connect(InternetUpdateMode::Cable); }

void OnPppoeChosen() {
  gui::ShowCurrentPage();
  ShowPppoePanel(settings.account, ActionsFor(InternetUpdateMode::Pppoe));
}

void OnFixedIpChosen() {
  gui::ShowCurrentPage();
  ShowFixedIpPanel(settings.fixed, ActionsFor(InternetUpdateMode::FixedIp));
}

void ShowConnectionTypePanel() {
  ShowChoiceDialog(str::NetworkConnection, str::SelectConnectionType,
                   {{str::DhcpChoice, picture::DhcpConnection, OnDhcpChosen},
                    {str::PppoeChoice, picture::PppoeConnection, OnPppoeChosen},
                    {str::FixedIpChoice, picture::FixedIpConnection, OnFixedIpChosen}},
                   /*has_cancel=*/true);
}

}  // namespace

void EnterInternetUpdate() {
  if (!EnsureNetworkStack()) return;
  if (!connection) return ShowConnectionTypePanel();
  ShowWait(str::NetworkConnection, str::NetworkConnecting);
  FetchUpdateIndex();
}

}  // namespace update
