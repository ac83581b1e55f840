#include "engine/parser/form_set_parser.h"

#include <algorithm>

#include "engine/ifr/open_conditions.h"
#include "engine/parser/form_parser.h"
#include "engine/parser/form_table.h"
#include "engine/parser/root_pages.h"

namespace engine {
namespace {

namespace ifr = uefi::ifr;
using ifr::Op;

constexpr size_t kMaxControlsPerPage = 0xFFFD;

/// Takes the class or the subclass from a GUID opcode, whichever GUID it has. True for a subclass.
bool ReadClassOpcode(Opcode opcode, uint16_t& form_set_class, uint16_t& subclass) {
  const auto guided = opcode.As<ifr::Guided>();
  if (opcode.op() != Op::Guid || !guided || guided->data.size() < 1 + sizeof(uint16_t)) {
    return false;
  }
  const auto kind = static_cast<ifr::ExtendedOp>(guided->data[0]);
  const auto value = static_cast<uint16_t>(uefi::LoadLittleEndian(guided->data.subspan(1, 2)));
  if (kind == ifr::ExtendedOp::Class) form_set_class = value;
  if (kind == ifr::ExtendedOp::Subclass) subclass = value;
  return kind == ifr::ExtendedOp::Subclass;
}

uint16_t GetPageIdIndex(SetupData& data, const PageIdInfo& page_id) {
  const auto index = std::ranges::find(data.page_ids, page_id) - data.page_ids.begin();
  if (static_cast<size_t>(index) == data.page_ids.size()) data.page_ids.push_back(page_id);
  return static_cast<uint16_t>(index);
}

class FormSetParser {
 public:
  FormSetParser(const ParseContext& context, const ifr::FormSet& form_set)
      : context_(context), data_(context.data), form_set_(form_set), stores_(context) {}

  EFI_STATUS Parse(Opcode head) {
    if (form_set_.first_class != ifr::kPlatformSetupClass &&
        form_set_.first_class != ifr::kDriverHealthClass) {
      return EFI_ABORTED;
    }
    stores_.AddSetupVariable(form_set_.guid);
    ReadForms(head);
    if (data_.pages.size() + forms_.size() >= kNoPage) return EFI_OUT_OF_RESOURCES;

    NumberPages();
    LinkPages();
    const auto first_page = static_cast<PageNumber>(data_.pages.size());
    AddRootEntry(data_, context_.entry.handle,
                 forms_.empty() ? first_page : forms_.front().page.number);
    for (ParsedForm& form : forms_) Commit(form);

    const bool listed = IsBuiltIn() || ActiveSendForm || form_set_.guid != ifr::kDriverHealthClass;
    return listed ? EFI_SUCCESS : EFI_ABORTED;
  }

 private:
  bool IsBuiltIn() const { return context_.host.IsBuiltInFormSet(form_set_.guid); }

  void ReadForms(Opcode head) {
    PageIdInfo page_id = {.guid = form_set_.guid};
    OpenConditions conditions;
    const Opcode end = head.Last();
    for (Opcode opcode = head.Next(); opcode.Precedes(end);) {
      if (ifr::IsForm(opcode.op())) {
        forms_.push_back(ParseForm(context_, stores_, opcode, conditions.Outermost()));
        forms_.back().page.page_id = GetPageIdIndex(data_, page_id);
        opcode = opcode.NextSibling();
        continue;
      }
      stores_.Declare(opcode);
      ReadClassOpcode(opcode, page_id.form_set_class, page_id.subclass);
      conditions.Pass(opcode);
      opcode = opcode.Next();
    }
  }

  void NumberPages() {
    std::unordered_map<uint16_t, const PageInfo*> vacant;
    for (const PageInfo& page : data_.pages) {
      if (page.awaits_replacement) vacant.emplace(page.form_id, &page);
    }
    auto next = static_cast<PageNumber>(data_.pages.size());
    for (ParsedForm& form : forms_) {
      const auto old = vacant.find(form.page.form_id);
      if (old != vacant.end() && old->second->controls.size() == form.controls.size()) {
        form.page.number = old->second->number;
        vacant.erase(old);
      } else {
        form.page.number = next++;
      }
    }
  }

  void LinkPages() {
    const FormTable table(form_set_.guid, forms_);
    const auto number_of = [this](std::optional<size_t> form) {
      return form ? forms_[*form].page.number : PageNumber{0};
    };
    for (size_t position = 0; position < forms_.size(); ++position) {
      ParsedForm& form = forms_[position];
      form.page.parent = number_of(table.ParentOf(position));
      if (form.page.parent == 0 && !IsBuiltIn()) MakeForeignTopPage(form.page);

      for (ControlInfo& control : form.controls) {
        control.page = form.page.number;
        if (const auto reference = control.opcode.As<ifr::Ref>()) {
          control.destination = reference->form ? number_of(table.Find(*reference->form)) : 0;
        }
      }
    }
  }

  /// Another driver's form set gets a tab only from a caller of SendForm.
  void MakeForeignTopPage(PageInfo& page) const {
    const bool reached_otherwise =
        form_set_.guid == ifr::kDriverHealthClass || form_set_.guid == ifr::kUserCredentialClass;
    page.title = form_set_.title;
    if (ActiveSendForm) {
      const auto& wanted = ActiveSendForm->form_set;
      page.hidden = wanted ? *wanted != form_set_.guid : reached_otherwise;
      return;
    }
    page.hidden = true;
    page.dynamic = !reached_otherwise;
    if (page.dynamic) page.parent = FixedParentPage;
  }

  void Commit(ParsedForm& form) {
    if (form.page.number == data_.pages.size()) {
      for (ControlInfo& control : form.controls) {
        form.page.controls.push_back(&data_.controls.emplace_back(std::move(control)));
      }
      data_.pages.push_back(std::move(form.page));
    } else {
      PageInfo& old = data_.pages[form.page.number];
      form.page.controls = std::move(old.controls);
      for (size_t i = 0; i < form.controls.size(); ++i) {
        *form.page.controls[i] = std::move(form.controls[i]);
      }
      old = std::move(form.page);
    }
    if (form.controls.size() > kMaxControlsPerPage) {
      context_.host.ShowUnrecoverableError(u"Reached Kwo Maximum supported Controls");
    }
  }

  const ParseContext& context_;
  SetupData& data_;
  ifr::FormSet form_set_;
  VariableStores stores_;
  std::vector<ParsedForm> forms_;
};

}  // namespace

EFI_STATUS ParseFormSet(SetupData& data, ParseHost& host, FormSetEntry& entry) {
  if (!entry.package || entry.package->size() < ifr::kPackageHeaderSize ||
      (*entry.package)[ifr::kPackageHeaderSize - 1] != ifr::kFormsPackageType) {
    return EFI_UNSUPPORTED;
  }
  entry.parsed = true;
  if (!ifr::IsWellFormedPackage(*entry.package)) return EFI_INVALID_PARAMETER;

  const ParseContext context = {data, host, entry};
  EFI_STATUS result = EFI_SUCCESS;
  for (Opcode head = entry.Head(); head; head = head.NextSibling()) {
    const auto form_set = head.As<ifr::FormSet>();
    if (!form_set) continue;
    const EFI_STATUS status = FormSetParser(context, *form_set).Parse(head);
    if (status != EFI_SUCCESS) result = status;
  }
  return result;
}

void GetFormSetClass(FormSetEntry& entry) {
  entry.form_set_class = entry.subclass = 0;
  for (Opcode opcode : entry.Head().Scope()) {
    if (ReadClassOpcode(opcode, entry.form_set_class, entry.subclass)) return;
  }
}

}  // namespace engine
