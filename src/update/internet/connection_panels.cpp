#include "update/internet/connection_panels.h"

#include "engine/hii_strings.h"
#include "gui/pages/dialogs/dialog.h"
#include "gui/pages/page_looks.h"
#include "gui/pages/tree/node_widgets.h"
#include "gui/widgets/control.h"
#include "strings/driver.h"
#include "uefi/text.h"
#include "update/page/choice_dialog.h"

namespace update {
namespace {

using gui::Dialog;
using gui::PageNode;
using gui::Rect;
using gui::WidgetTypeCode;
using gui::WidgetValue;
namespace look = gui::look;
namespace theme = gui::theme;

constexpr int kPromptHeight = theme::Grid(5);
constexpr int kRowGap = theme::Grid(1);
constexpr int kRowPitch = theme::kControlHeight + kRowGap;
constexpr int kDotWidth = theme::Grid(2);
constexpr int kOctetWidth = theme::Grid(8);
constexpr int kFieldWidth = 4 * kOctetWidth + 3 * kDotWidth;
constexpr int kFieldLeft = Dialog::kWidth - kFieldWidth;
constexpr uint16_t kMaxTypedLength = 255;

constexpr gui::PropertyNode kCaption[] = {
    Include(look::kLabel),
    {gui::Property::TextVAlign, gui::Align::Center},
};

constexpr gui::PropertyNode kDot[] = {
    Include(kCaption),
    {gui::Property::TextAlign, gui::Align::Center},
};

Rect InRow(int row, int left, int width) {
  return Rect::FromSize(left, kPromptHeight + row * kRowPitch, width, theme::kControlHeight);
}

/// A dialog with a prompt, and a row for each caption.
Dialog MakePanel(uint16_t title, uint16_t prompt, std::initializer_list<uint16_t> captions) {
  const int height = kPromptHeight + static_cast<int>(captions.size()) * kRowPitch - kRowGap;
  Dialog dialog(engine::OwnText(title), Dialog::kWidth, height);
  IgnoreFunctionKeys(dialog.root());
  dialog.AddText(engine::OwnText(prompt), 0, kPromptHeight);
  int row = 0;
  for (uint16_t caption : captions) {
    dialog.Add(WidgetTypeCode::TextLabel, kCaption, InRow(row++, 0, kFieldLeft))
        .SetCaption(caption);
  }
  return dialog;
}

/// Adds "Back" and "OK", and shows the dialog. "OK" also takes what was typed without Enter.
void ShowPanel(Dialog& dialog, const std::vector<PageNode*>& fields, const PanelActions& actions) {
  const auto accept = [fields, close = dialog.Closer(), on_ok = actions.on_ok] {
    for (PageNode* field : fields) field->view->KeyEvent(gui::ActionCode::Enter);
    close();
    on_ok();
  };
  dialog.AddButtons({{str::BackButton, actions.on_back},
                     {.caption = str::NetworkOk, .handler = accept, .keeps_open = true}});
  dialog.Show(fields.front());
}

/// Enter in a field moves on to the next one, and from the last to "OK".
void FocusAfter(PageNode& field) {
  const auto& nodes = field.GetParent()->GetChildren();
  const auto is_field = [](const gui::Ref<PageNode>& node) {
    return node->widget_type == WidgetTypeCode::EditBox;
  };
  const auto self = std::ranges::find(nodes, &field, &gui::Ref<PageNode>::get);
  const auto next = std::find_if(self + 1, nodes.end(), is_field);
  FocusNode(next == nodes.end() ? *nodes.back() : **next);
}

PageNode& AddTextField(Dialog& dialog, int row, std::span<char> target) {
  PageNode& field =
      dialog.Add(WidgetTypeCode::EditBox, look::kEditBox, InRow(row, kFieldLeft, kFieldWidth));
  field.SetFormat(gui::WidgetFormatCode::TextLength, [] {
    return gui::TextLengthRecord{0, kMaxTypedLength};
  });
  field.data.on_activate = [target, &field](const WidgetValue& text) {
    uefi::CopyText(target, uefi::Narrow(text.Text()));
    FocusAfter(field);
  };
  return field;
}

PageNode& AddOctetField(Dialog& dialog, Rect place, uint8_t& octet) {
  PageNode& field = dialog.Add(WidgetTypeCode::EditBox, look::kEditBox, place)
                        .AddStyle({{gui::Property::AutoCommit, true}})
                        .ShowSpinner([&octet] { return octet; }, 0, UINT8_MAX);
  field.data.on_activate = [&octet, &field](const WidgetValue& number) {
    octet = static_cast<uint8_t>(number.Number());
    if (gui::CControl::GetKeyChar() == u'\r') FocusAfter(field);
  };
  return field;
}

}  // namespace

void ShowPppoePanel(net::PppoeConfig& account, const PanelActions& actions) {
  Dialog dialog =
      MakePanel(str::PppoeTitle, str::PppoePrompt, {str::PppoeAccount, str::PppoePassword});
  PageNode& name = AddTextField(dialog, 0, account.Login_Name).ShowText([&account] {
    return uefi::Widen(account.Login_Name);
  });
  PageNode& password =
      AddTextField(dialog, 1, account.Login_Password).ShowValue(gui::WidgetStyleCode::Password, [] {
        return WidgetValue::FromText({});
      });
  ShowPanel(dialog, {&name, &password}, actions);
}

void ShowFixedIpPanel(Addresses& addresses, const PanelActions& actions) {
  Dialog dialog = MakePanel(
      str::FixedIpTitle, str::FixedIpPrompt,
      {str::IpAddressCaption, str::SubnetMaskCaption, str::GatewayCaption, str::DnsServerCaption});
  std::vector<PageNode*> fields;
  int row = 0;
  for (EFI_IPv4_ADDRESS* address :
       {&addresses.station, &addresses.subnet_mask, &addresses.gateway, &addresses.dns_server}) {
    int left = kFieldLeft;
    for (uint8_t& octet : address->Addr) {
      if (left > kFieldLeft) {
        dialog.Add(WidgetTypeCode::TextLabel, kDot, InRow(row, left - kDotWidth, kDotWidth))
            .SetCaption(str::OctetSeparator);
      }
      fields.push_back(&AddOctetField(dialog, InRow(row, left, kOctetWidth), octet));
      left += kOctetWidth + kDotWidth;
    }
    ++row;
  }
  ShowPanel(dialog, fields, actions);
}

}  // namespace update
