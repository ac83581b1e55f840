#include "engine/parser/variable_stores.h"

#include "uefi/text.h"

namespace engine {
namespace {

namespace ifr = uefi::ifr;

constexpr size_t kVariableLimit = 300;

StoreKind KindOf(ifr::Op op) {
  if (op == ifr::Op::VarStoreEfi) return StoreKind::EfiVariable;
  return op == ifr::Op::VarStoreNameValue ? StoreKind::NameValue : StoreKind::Buffer;
}

}  // namespace

VariableIndex VariableStores::AddVariable(VariableInfo variable) {
  auto& variables = context_.data.variables;
  variables.push_back(std::move(variable));
  if (variables.size() >= kVariableLimit) {
    context_.host.ShowUnrecoverableError(u"Reached Kwo Maximum supported variables");
  }
  return static_cast<VariableIndex>(variables.size() - 1);
}

void VariableStores::AddSetupVariable(const EFI_GUID& form_set) {
  for (const VariableInfo& variable : context_.data.variables) {
    if (variable.guid == form_set && (variable.name == u"Setup" || variable.name == u"setup")) {
      return;
    }
  }
  AddVariable({.guid = form_set, .name = u"Setup", .attributes = kDefaultVariableAttributes});
}

void VariableStores::Declare(Opcode opcode) {
  const auto store = opcode.As<ifr::Store>();
  if (!store) return;
  VariableInfo declared = {.guid = store->guid,
                           .name = uefi::Widen(store->name),
                           .attributes = store->attributes,
                           .store_id = store->id,
                           .kind = KindOf(opcode.op()),
                           .handle = context_.entry.handle,
                           .size = store->size};
  stores_.emplace(store->id, declared.kind == StoreKind::NameValue
                                 ? DeclareNameValueStore(std::move(declared))
                                 : DeclareBlockStore(std::move(declared)));
}

bool VariableStores::CanServeAs(VariableIndex index, const VariableInfo& declared) const {
  const VariableInfo& variable = context_.data.variables[index];
  if (variable.kind == StoreKind::NameValue) return false;
  if (variable.guid != declared.guid || variable.name != declared.name) return false;
  if (variable.handle == declared.handle || index == var::kSetup) return true;
  return IsDirectVariable(index, variable) || (!variable.handle && variable.size == declared.size);
}

VariableStores::Store VariableStores::DeclareBlockStore(VariableInfo declared) {
  auto& variables = context_.data.variables;
  for (VariableIndex index = 0; index < variables.size(); ++index) {
    if (!CanServeAs(index, declared)) continue;
    VariableInfo& variable = variables[index];
    variable.handle = declared.handle;
    variable.kind = declared.kind;
    variable.store_id = declared.store_id;
    variable.size = declared.size;
    return {index, {}};
  }
  return {AddVariable(std::move(declared)), {}};
}

// A form set that is parsed again finds the elements that it named the first time.
VariableStores::Store VariableStores::DeclareNameValueStore(VariableInfo declared) {
  Store store;
  const auto& variables = context_.data.variables;
  for (VariableIndex index = 0; index < variables.size(); ++index) {
    const VariableInfo& variable = variables[index];
    if (variable.kind != StoreKind::NameValue || variable.handle != declared.handle ||
        variable.store_id != declared.store_id || variable.guid != declared.guid) {
      continue;
    }
    store.variable = index;
    if (!variable.name.empty()) store.elements.emplace(variable.name, index);
  }
  if (store.variable == kNoVariable) store.variable = AddVariable(std::move(declared));
  return store;
}

VariableIndex VariableStores::BindElement(Store& store, uint16_t name_id, size_t width) {
  const std::u16string name = context_.host.GetString(context_.entry.handle, name_id);
  if (name.empty()) return kNoVariable;

  auto& variables = context_.data.variables;
  const auto [element, is_new] = store.elements.try_emplace(name, store.variable);
  if (is_new && !variables[store.variable].name.empty()) {
    element->second = AddVariable(variables[store.variable]);
  }
  VariableInfo& variable = variables[element->second];
  variable.name = name;
  variable.size = static_cast<uint16_t>(width);
  variable.store_info = name_id;
  return element->second;
}

VariableIndex VariableStores::Bind(const ifr::Question& question, size_t width) {
  const auto found = stores_.find(question.store);
  if (question.store == 0 || found == stores_.end()) return kNoVariable;
  if (width > UINT16_MAX) return kNoVariable;

  Store& store = found->second;
  VariableInfo& variable = context_.data.variables[store.variable];
  if (variable.kind == StoreKind::NameValue) return BindElement(store, question.store_info, width);
  if (question.store_info == ifr::kNoOffset) return kNoVariable;

  if (variable.kind == StoreKind::EfiVariable) {
    variable.store_info = question.store_info;
    // The older, shorter VARSTORE_EFI leaves it to the question to name the variable.
    if (variable.name.empty()) {
      variable.name = context_.host.GetString(context_.entry.handle, question.store_info);
    }
  }
  return store.variable;
}

}  // namespace engine
