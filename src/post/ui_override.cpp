#include "post/ui_override.h"

#include "engine/engine_state.h"
#include "engine/languages.h"
#include "engine/post_context.h"
#include "post/boot/boot_options.h"
#include "post/screen/bgrt.h"
#include "uefi/handle.h"

namespace post {
namespace {

using platform::OverrideItem;

struct Item {
  OverrideItem number;
  void* a;
  void* b;
};

constinit char16_t empty_text[1] = {};

constexpr Item kItems[] = {
    {OverrideItem::HiiHandle, &engine::OwnHiiHandle, nullptr},
    {OverrideItem::Languages, &engine::LanguageList, &engine::LanguageCount},
    {OverrideItem::GraphicsOutput, &Gop, nullptr},
    {OverrideItem::PostState, nullptr, &engine::post_context.PostState},
    {OverrideItem::QuietBoot, nullptr, &engine::post_context.QuietBoot},
    {OverrideItem::EmptyText, nullptr, empty_text},
    {OverrideItem::BootDisabledMarker, nullptr, &BootDisabledMarker},
    {OverrideItem::DriverDisabledMarker, nullptr, &DriverDisabledMarker},
    {OverrideItem::BgrtTable, nullptr, &PublishedBgrt},
    {OverrideItem::BgrtTableKey, nullptr, &BgrtTableKey},
};

}  // namespace

platform::PostUiOverrideProtocol* PublishEngineData() {
  auto* ui = uefi::Locate<platform::PostUiOverrideProtocol>();
  if (!ui) return nullptr;
  engine::PublishLanguageNames();
  for (const Item& item : kItems) ui->SetItem(item.number, 1, item.a, item.b);
  ui->Initialize(engine::ImageHandle, gST);
  return ui;
}

}  // namespace post
