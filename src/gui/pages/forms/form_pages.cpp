#include "gui/pages/forms/form_pages.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/engine_state.h"
#include "engine/hii_strings.h"
#include "engine/setup_data.h"
#include "gui/core/input_manager.h"
#include "gui/pages/board/board_info.h"
#include "gui/pages/forms/control_rows.h"
#include "gui/pages/forms/form_ids.h"
#include "gui/pages/forms/row_looks.h"
#include "gui/pages/forms/special_controls.h"
#include "gui/pages/frame/advanced_frame.h"
#include "gui/pages/tools.h"
#include "gui/pages/tree/node_widgets.h"
#include "gui/pages/tree/show_page.h"
#include "gui/widgets/containers/page_container.h"

namespace gui {
namespace {

using engine::ControlInfo;
using engine::PageInfo;
using engine::PageNumber;

/// The page that a link leads to, as it stays when its form set is published anew.
struct LinkTarget {
  EFI_GUID form_set;
  uint16_t form_id;

  bool operator==(const LinkTarget&) const = default;
};

/// Finds a row again after the rows have been rebuilt. The rows of a template share their keys;
/// those of a list of links are told apart by where they lead, since the list's order may change.
struct RowKey {
  uint16_t control_key;
  uint16_t second_key;
  size_t occurrence = 0;
  std::optional<LinkTarget> target = std::nullopt;
};

struct FormPage {
  PageNode* node = nullptr;
  PageNode* list = nullptr;
  /// Set for a page whose rows are not those of its form.
  std::optional<std::vector<ControlInfo*>> controls;
  /// The rows no longer match the engine's controls.
  bool stale = true;
  bool has_templates = false;
  std::optional<RowKey> remembered_row;
  /// The rows have been built anew, or a row was asked for, since the page was last entered: the
  /// focus goes back to the remembered row rather than to the first one.
  bool restores_focus = false;
};

struct FormPages {
  WeakRef<PageNode> area;
  std::map<PageNumber, FormPage> built;
  std::optional<PageNumber> current;
  /// For each tab's page, the page that was last open under it.
  std::map<PageNumber, PageNumber> last_page_of_tab;
  /// Set while the user has come from the favourites tab: how many pages deep.
  std::optional<size_t> depth_from_favorites;
  /// The timer that builds pages after the frame, while it waits.
  int pending_build = -1;
};

FormPages forms;

/// The page and its ancestors, up to a top-level page. Parents that form a circle end the list.
std::vector<const PageInfo*> Lineage(const PageInfo& page) {
  std::vector<const PageInfo*> pages = {&page};
  while (!IsTopLevelPage(*pages.back())) {
    const PageInfo* parent = engine::GetPageInfo(pages.back()->parent);
    if (std::find(pages.begin(), pages.end(), parent) != pages.end()) break;
    pages.push_back(parent);
  }
  return pages;
}

/// The titles from the top page down to the page itself.
std::vector<std::u16string> PagePathSteps(const PageInfo& page) {
  std::vector<const PageInfo*> pages = Lineage(page);
  if (forms.depth_from_favorites) {
    pages.resize(std::min(pages.size(), *forms.depth_from_favorites));
    pages.push_back(FindPageByFormId(form::kFavorites));
  }
  std::vector<std::u16string> steps;
  for (auto step = pages.rbegin(); step != pages.rend(); ++step)
    steps.push_back(engine::HiiText((*step)->handle, (*step)->title));
  return steps;
}

std::u16string JoinPath(const std::vector<std::u16string>& steps) {
  std::u16string path;
  for (const std::u16string& step : steps) {
    if (!path.empty()) path += u'\\';
    path += step;
  }
  return path;
}

bool IsFavoritesPage(const PageInfo& page) { return &page == FindPageByFormId(form::kFavorites); }

std::vector<PageNode*> RowsWithKeys(const FormPage& form_page, uint16_t control_key,
                                    uint16_t second_key) {
  std::vector<PageNode*> rows;
  for (const Ref<PageNode>& row : form_page.list->GetChildren()) {
    const ControlInfo* control = row->data.control.get();
    if (control && control->control_key == control_key && control->second_key == second_key)
      rows.push_back(row.get());
  }
  return rows;
}

std::optional<LinkTarget> TargetOf(const ControlInfo& control) {
  const PageInfo* page = engine::GetPageInfo(control.destination);
  if (!page || !page->handle) return std::nullopt;
  return LinkTarget{engine::FormSetGuidOf(*page), page->form_id};
}

PageNode* FindRememberedControl(const FormPage& form_page) {
  if (!form_page.remembered_row) return nullptr;
  const RowKey& key = *form_page.remembered_row;
  const std::vector<PageNode*> rows = RowsWithKeys(form_page, key.control_key, key.second_key);
  if (key.target) {
    const auto same = std::ranges::find_if(
        rows, [&](const PageNode* row) { return TargetOf(*row->data.control) == key.target; });
    if (same != rows.end()) return *same;
  }
  return rows.empty() ? nullptr : rows[std::min(key.occurrence, rows.size() - 1)];
}

/// Has the row note itself as the page's remembered one whenever it gets the focus.
void RememberOnFocus(FormPage& form_page, PageNode& row) {
  const ControlInfo& control = *row.data.control;
  const std::vector<PageNode*> namesakes =
      control.condition ? RowsWithKeys(form_page, control.control_key, control.second_key)
                        : std::vector{&row};
  const RowKey key{
      control.control_key, control.second_key,
      static_cast<size_t>(std::find(namesakes.begin(), namesakes.end(), &row) - namesakes.begin()),
      namesakes.size() > 1 ? TargetOf(control) : std::nullopt};
  row.data.on_focus = [&form_page, key, show_help = row.data.on_focus](bool inside) {
    if (inside) form_page.remembered_row = key;
    show_help(inside);
  };
}

void AddBackRow(PageNode& list, const PageInfo& page) {
  list.Add(WidgetTypeCode::Panel, row_look::kRow)
      .Add(WidgetTypeCode::Button, row_look::kBackButton)
      .ShowText([&page] {
        constexpr int kRoom = row_look::kInnerWidth - theme::kIconSize - row_look::kIconGap;
        return FitPagePath(page, {ScaleY(theme::kBodySize)}, ScaleX(kRoom - theme::Grid(2)));
      })
      .OnActivate(GoToParentPage);
}

void BuildRows(FormPage& form_page, const PageInfo& page) {
  // The handler of a row may be running, and hold its row, but no longer the row's parts.
  while (!form_page.list->GetChildren().empty())
    FreeNodeSubtree(*form_page.list->GetChildren().back());
  form_page.stale = false;
  form_page.has_templates = false;
  form_page.restores_focus = true;
  if (!IsTopLevelPage(page)) AddBackRow(*form_page.list, page);
  // A copy, because expanding a template may call a driver.
  for (ControlInfo* control : form_page.controls.value_or(page.controls)) {
    form_page.has_templates |= IsTemplateControl(*control);
    BuildControlRows(*form_page.list, *control);
  }
  for (const Ref<PageNode>& row : form_page.list->GetChildren()) {
    if (row->data.control) RememberOnFocus(form_page, *row);
  }
  // New widgets for the list too, so that it starts at its top.
  form_page.list->RaiseUpdateLevel(NodeUpdateLevel::Rebuild);
}

/// A form that its driver has published anew with other rows is a new page, but not to the user.
void InheritRememberedRow(FormPage& heir, const PageInfo& page) {
  for (auto& [number, retired] : forms.built) {
    if (number != page.number && retired.remembered_row &&
        &PresentPage(engine::Pages()[number]) == &page)
      heir.remembered_row = std::exchange(retired.remembered_row, std::nullopt);
  }
}

/// Null for a page that is never shown.
FormPage* FindFormPageNode(const PageInfo& page) {
  if (!forms.area || !IsShowablePage(page)) return nullptr;
  FormPage& form_page = forms.built[page.number];
  if (!form_page.node) {
    form_page.node = &forms.area->Add(WidgetTypeCode::Page, row_look::kFormPage);
    form_page.node->dormant = true;
    form_page.list = &form_page.node->Add(WidgetTypeCode::VerticalList, row_look::kList);
    InheritRememberedRow(form_page, page);
  }
  return &form_page;
}

CPageContainer* ContainerOf(std::optional<PageNumber> number) {
  return number ? forms.built.at(*number).node->GetWidgetAs<CPageContainer>() : nullptr;
}

void FinishPageSlides() {
  for (const auto& built : forms.built) {
    if (CPageContainer* container = ContainerOf(built.first)) container->FinishSlide();
  }
}

/// Fades out the page that was left and slides the current one in.
void RepaintCurrentPages(std::optional<PageNumber> previous) {
  if (CPageContainer* leaving = ContainerOf(previous)) {
    leaving->fade_out = true;
    leaving->StartSlideIn();
  }
  if (CPageContainer* arriving = ContainerOf(forms.current)) arriving->StartSlideIn();
}

/// How the page that is entered replaces the current one.
enum class Transition : uint8_t {
  Cut,
  /// The current page fades out as the page slides in: neither is hidden and shown again, so that
  /// the frame before the slide composites only what changes.
  Slide,
};

void StopPendingBuild() {
  if (forms.pending_build >= 0) CInputManager::Instance().RemovePeriodicTimer(forms.pending_build);
  forms.pending_build = -1;
}

void RememberTabPage(const PageInfo& page) {
  const PageInfo* favorites =
      forms.depth_from_favorites ? FindPageByFormId(form::kFavorites) : nullptr;
  const PageInfo& top_page = favorites ? *favorites : *Lineage(page).back();
  forms.last_page_of_tab[top_page.number] = page.number;
  FocusMenuEntry(top_page);
}

/// The remembered row, when the focus goes back to it, or else the first row; else the tab.
void FocusEnteredPage(FormPage& form_page, bool is_shown_again) {
  const bool restores_focus = std::exchange(form_page.restores_focus, false) || is_shown_again;
  PageNode* remembered = restores_focus ? FindRememberedControl(form_page) : nullptr;
  if (ShownPage() != AdvancedFrame())
    return FocusOnReturn(remembered ? *remembered : *form_page.list);
  if (!(remembered && FocusNode(*remembered)) && !FocusNode(*form_page.list)) FocusCurrentTab();
}

void EnterPage(const PageInfo& page, Transition transition) {
  FormPage* form_page = FindFormPageNode(page);
  if (!form_page) return;
  FinishPageSlides();
  ShowControlHelp(nullptr);
  // A driver that shows the page again, as after it refused a change, leaves the focus in place.
  const bool is_shown_again = forms.current == page.number;
  const std::optional<PageNumber> previous = forms.current;
  const bool slides = transition == Transition::Slide && previous && !is_shown_again;
  if (slides) {
    SetNodeDormantInSight(*forms.built.at(*previous).node);
  } else if (previous && !is_shown_again) {
    SetNodeDormant(*forms.built.at(*previous).node, true);
  }
  forms.current = page.number;
  engine::CurrentPageIndex = page.number;

  if (IsFavoritesPage(page)) tools::OpenFavoriteEntry(page);
  if (form_page->stale || form_page->has_templates) BuildRows(*form_page, page);
  // Still hidden, the page is filled and laid out where nothing of it is drawn yet. The slide
  // starts again below, once the page is ready; a page entered in between ends it.
  if (CPageContainer* arriving = ContainerOf(page.number); arriving && slides)
    arriving->StartSlideIn();
  SetNodeDormant(*form_page->node, false);
  RememberTabPage(page);
  FocusEnteredPage(*form_page, is_shown_again);
  if (slides && forms.current != previous) RepaintCurrentPages(previous);
}

}  // namespace

void EnterPage(const PageInfo& page) { EnterPage(page, Transition::Cut); }

void UsePageArea(PageNode& area) {
  StopPendingBuild();
  forms = {};
  forms.area = &area;
  AtSetupExit([] {
    StopPendingBuild();
    forms = {};
  });
}

void BuildFormPagesAfterTheFrame(std::vector<engine::PageNumber> numbers) {
  for (const PageNumber number : numbers) FindFormPageNode(engine::Pages()[number]);
  StopPendingBuild();
  // A periodic timer runs after the frame that is drawn in the same pass.
  forms.pending_build = CInputManager::Instance().AddPeriodicTimer(1, [numbers] {
    StopPendingBuild();
    for (const PageNumber number : numbers) engine::front_end::BuildFormPage(number, number + 1);
  });
}

PageNode* FindFormPageNodeByFormId(uint16_t form_id) {
  const PageInfo* page = FindPageByFormId(form_id);
  FormPage* form_page = page ? FindFormPageNode(*page) : nullptr;
  return form_page ? form_page->node : nullptr;
}

PageInfo* CurrentFormPage() {
  return forms.current ? engine::GetPageInfo(*forms.current) : nullptr;
}

PageNode* CurrentFormPageNode() {
  return forms.current ? forms.built.at(*forms.current).node : nullptr;
}

void ShowStartPage(const PageInfo& page) {
  forms.depth_from_favorites.reset();
  if (FormPage* form_page = FindFormPageNode(page)) form_page->remembered_row.reset();
  EnterPage(page);
}

void OpenTab(PageInfo& top_page) {
  const PageInfo* page = &top_page;
  forms.depth_from_favorites.reset();
  if (IsFavoritesPage(top_page)) {
    forms.depth_from_favorites = 0;
  } else if (const auto last = forms.last_page_of_tab.find(top_page.number);
             last != forms.last_page_of_tab.end()) {
    const PageInfo& last_page = PresentPage(engine::Pages()[last->second]);
    if (last_page.handle) page = &last_page;
  }
  EnterPage(*page, IsSetupByte452Clear() ? Transition::Slide : Transition::Cut);
}

bool GoToParentPage() {
  const PageInfo* page = CurrentFormPage();
  std::optional<size_t>& depth = forms.depth_from_favorites;
  if (!page || !page->handle || (IsTopLevelPage(*page) && depth.value_or(0) == 0)) return false;
  const bool back_to_favorites = depth && (--*depth == 0 || IsTopLevelPage(*page));
  if (back_to_favorites) depth = 0;
  EnterPage(back_to_favorites ? *FindPageByFormId(form::kFavorites)
                              : *engine::GetPageInfo(page->parent));
  return true;
}

void ShowControl(const ControlInfo& control) {
  const PageInfo* page = engine::GetPageInfo(control.page);
  FormPage* form_page = page ? FindFormPageNode(*page) : nullptr;
  if (!form_page) return;
  ShowAdvancedFrame();
  forms.depth_from_favorites.reset();
  form_page->remembered_row = {control.control_key, control.second_key};
  form_page->restores_focus = true;
  EnterPage(*page);
}

void SetFormPageControls(const PageInfo& page, std::vector<ControlInfo*> controls) {
  FormPage* form_page = FindFormPageNode(page);
  if (!form_page || form_page->controls == controls) return;
  form_page->controls = std::move(controls);
  form_page->stale = true;
}

void RebuildPageRows() {
  if (!forms.current) return;
  forms.built.at(*forms.current).stale = true;
  EnterPage(*CurrentFormPage());
}

std::u16string BuildPagePath(const PageInfo& page) { return JoinPath(PagePathSteps(page)); }

std::u16string FitPagePath(const PageInfo& page, const Font& font, int width) {
  constexpr std::u16string_view kLeftOut = u"...";
  const std::vector<std::u16string> steps = PagePathSteps(page);
  std::u16string path = JoinPath(steps);
  // The steps between the top page and the page's own name give way first, then the top page.
  for (size_t kept = 2; MeasureText(path, font) > width && kept < steps.size(); ++kept) {
    std::vector<std::u16string> shorter = {steps.front(), std::u16string(kLeftOut)};
    shorter.insert(shorter.end(), steps.begin() + kept, steps.end());
    path = JoinPath(shorter);
  }
  if (MeasureText(path, font) > width && steps.size() > 1)
    path = JoinPath({std::u16string(kLeftOut), steps.back()});
  return path;
}

}  // namespace gui

namespace engine::front_end {

using gui::forms;

void BuildFormPage(size_t first, size_t end) {
  for (size_t number = first; number < std::min(end, Pages().size()); ++number) {
    gui::FormPage* form_page = gui::FindFormPageNode(Pages()[number]);
    if (form_page && form_page->stale && number != forms.current)
      gui::BuildRows(*form_page, Pages()[number]);
  }
}

void ShowFormPage(PageNumber number) {
  const PageInfo* page = GetPageInfo(number);
  const bool is_stranded = forms.current && !gui::CurrentFormPage()->handle;
  if (page && gui::IsShowablePage(*page)) {
    if (forms.depth_from_favorites && number != forms.current && !is_stranded)
      ++*forms.depth_from_favorites;
    gui::EnterPage(*page);
  } else if (is_stranded) {
    const auto other = std::find_if(Pages().begin(), Pages().end(), gui::IsShowablePage);
    if (other != Pages().end()) gui::ShowStartPage(*other);
  }
}

void RetireFormPage(const PageInfo& page) {
  const auto built = forms.built.find(page.number);
  if (built == forms.built.end()) return;
  built->second.stale = true;
  built->second.list->RemoveChildren();
}

void RebindFormPages() {
  if (!forms.current) return;
  const gui::FormPage& current = forms.built.at(*forms.current);
  if (current.stale || current.has_templates) gui::EnterPage(*gui::CurrentFormPage());
}

}  // namespace engine::front_end
