/*
 * Fills the queue of package notifications by hand, then drops or drains nodes and compares what
 * is left, order included. Draining folds the nodes of one handle together, and the result depends
 * on whether the run has a form set for that handle. The queue, FormSets and the pending removal
 * are global state. The tests therefore set them up before they drain, and the table test empties
 * FormSets again at its end.
 */
#include <gmock/gmock.h>

#include "engine/parser/dynamic_form_sets.h"
#include "engine/parser/form_set_list.h"
#include "engine/parser/package_notifications.h"
#include "tests/support/form_run_fixture.h"

namespace engine {
namespace {

using testing::ElementsAreArray;

constexpr auto kNew = EFI_HII_DATABASE_NOTIFY_NEW_PACK;
constexpr auto kRemove = EFI_HII_DATABASE_NOTIFY_REMOVE_PACK;
constexpr auto kAdd = EFI_HII_DATABASE_NOTIFY_ADD_PACK;

/// A handle that the run knows, and one that it does not.
const auto kKnown = reinterpret_cast<EFI_HII_HANDLE>(0xA0);
const auto kStranger = reinterpret_cast<EFI_HII_HANDLE>(0xB0);

using Node = std::pair<EFI_HII_HANDLE, EFI_HII_DATABASE_NOTIFY_TYPE>;

// Starts from a new, empty queue, because emplace destroys the one held before. Iterators into the
// earlier queue are invalid afterwards.
void Queue(const std::vector<Node>& nodes) {
  PackageNotifications().emplace();
  for (const auto& [handle, type] : nodes) PackageNotifications()->push_back({handle, type});
}

// Copies the nodes into plain pairs in queue order. The queue is dereferenced unchecked, so it
// must have been emplaced before.
std::vector<Node> Queued() {
  std::vector<Node> nodes;
  for (const PackageNotification& node : *PackageNotifications()) {
    nodes.emplace_back(node.handle, node.type);
  }
  return nodes;
}

TEST(PackageQueue, NodesAreDroppedOneByHandleOrByKind) {
  EXPECT_EQ(DropPackageNotifications(DropMode::Node, kKnown, {}), EFI_INVALID_PARAMETER);
  Queue({{kKnown, kRemove}, {kKnown, kAdd}, {kStranger, kAdd}, {kKnown, kAdd}});
  auto last = std::prev(PackageNotifications()->end());
  // The node at the iterator is spared and others of its handle and kind go. Here last is an
  // addition for kKnown, so the addition at index 1 is dropped, while the removal for kKnown and
  // the stranger's addition stay.
  EXPECT_EQ(DropPackageNotifications(DropMode::OthersOfKind, kKnown, last), EFI_SUCCESS);
  EXPECT_THAT(Queued(), ElementsAreArray(std::vector<Node>{
                            {kKnown, kRemove}, {kStranger, kAdd}, {kKnown, kAdd}}));
  // Finding nothing more to drop is reported as EFI_NOT_FOUND. The iterator is used again after an
  // erase, so the queue has to keep iterators to the remaining nodes valid.
  EXPECT_EQ(DropPackageNotifications(DropMode::OthersOfKind, kKnown, last), EFI_NOT_FOUND);
  // By handle the kind no longer matters, so the removal for kKnown goes too.
  EXPECT_EQ(DropPackageNotifications(DropMode::OthersOfHandle, kKnown, last), EFI_SUCCESS);
  EXPECT_THAT(Queued(), ElementsAreArray(std::vector<Node>{{kStranger, kAdd}, {kKnown, kAdd}}));
  // This erases the node itself, and last must not be used from here on.
  EXPECT_EQ(DropPackageNotifications(DropMode::Node, kKnown, last), EFI_SUCCESS);
  UnlinkPackageNotify(PackageNotifications()->begin());
  EXPECT_TRUE(Queued().empty());
}

TEST(PackageQueue, IsDrainedToWhatIsStillToBeDone) {
  // Only kKnown gets a form set, which is why its removals survive a drain while the stranger's
  // removals and lone additions vanish.
  FormSets = {{.handle = kKnown}};
  // For kKnown, add, remove, add, add shrinks to one removal followed by one addition: the form
  // set in the run has to go before its replacement comes. A stranger's new list followed by its
  // removal leaves nothing.
  const struct {
    const char* what;
    std::vector<Node> queued, left;
  } cases[] = {
      {"two removals", {{kKnown, kRemove}, {kKnown, kRemove}}, {{kKnown, kRemove}}},
      {"a replacement", {{kKnown, kRemove}, {kKnown, kAdd}}, {{kKnown, kRemove}, {kKnown, kAdd}}},
      {"an addition taken back", {{kKnown, kAdd}, {kKnown, kRemove}}, {{kKnown, kRemove}}},
      {"repeated additions",
       {{kKnown, kAdd}, {kKnown, kRemove}, {kKnown, kAdd}, {kKnown, kAdd}},
       {{kKnown, kRemove}, {kKnown, kAdd}}},
      {"a new list that came and went", {{kStranger, kNew}, {kStranger, kRemove}}, {}},
      {"a new list", {{kStranger, kNew}}, {{kStranger, kNew}}},
      {"a stranger's changes", {{kStranger, kAdd}, {kStranger, kRemove}}, {}},
      {"others are kept apart",
       {{kStranger, kNew}, {kKnown, kRemove}, {kKnown, kAdd}},
       {{kStranger, kNew}, {kKnown, kRemove}, {kKnown, kAdd}}},
  };
  for (const auto& test : cases) {
    Queue(test.queued);
    DrainPackageNotifications();
    EXPECT_THAT(Queued(), ElementsAreArray(test.left)) << test.what;
  }
  // The entry holds a made-up handle, which must not reach later tests through the global list.
  FormSets.clear();
}

class PendingRemovalQueue : public test::FormRunFixture {};

TEST_F(PendingRemovalQueue, KeepsOneAdditionOfThatFormSetAndEveryOtherHandlesNodes) {
  test::FormDriver other(2);
  other.PublishForm([](auto& forms) { forms.Text(1); });
  Open([](auto& forms) { forms.Text(1); });
  const EFI_HII_HANDLE removed = driver.hii_handle();
  driver.Remove();
  // The removal has to be applied first, since that makes the handle the pending one, as the
  // assertion confirms.
  ApplyPackageNotifications();
  ASSERT_EQ(PendingRemoval(), removed);

  // Of the two nodes for the removed handle the drain keeps the addition and drops the new list.
  // The other driver's addition is left alone.
  Queue({{removed, kNew}, {removed, kAdd}, {other.hii_handle(), kAdd}});
  DrainPackageNotifications();
  EXPECT_THAT(Queued(),
              ElementsAreArray(std::vector<Node>{{removed, kAdd}, {other.hii_handle(), kAdd}}));
}

}  // namespace
}  // namespace engine
