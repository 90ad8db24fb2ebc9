/*
 * Checks the ownership and notification rules of TComponent. An owner lists the components created
 * under it in creation order and frees them when it goes, and a component freed on its own leaves
 * its owner's list. FreeNotification lets a component under any owner hear of another's removal,
 * names must be identifiers unique among siblings, and the loading flag follows BeginLoading and
 * Loaded. Two helper subclasses make these effects visible: Referrer keeps a pointer that its
 * Notification clears, and Logged writes its tag into a shared log from its destructor.
 */
#include "toolkit/components/component.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "toolkit/components/published_properties.h"

namespace {

// Holds a reference to another component and drops it when told of its removal.
class Referrer : public TComponent {
 public:
  using TComponent::TComponent;
  // FreeNotification makes the target call Notification on this object when it is removed; without
  // it a target under another owner would leave target_ dangling.
  void Refer(TComponent* target) {
    target_ = target;
    if (target) target->FreeNotification(this);
  }
  TComponent* Target() const { return target_; }
  std::vector<TComponent*> removals;

  // Every Remove notice is recorded, not only those for target_, so a test can count how often
  // each component was heard of; the base call keeps TComponent's own handling.
  void Notification(TComponent* component, Operation operation) override {
    if (operation == Operation::Remove) {
      removals.push_back(component);
      if (component == target_) target_ = nullptr;
    }
    TComponent::Notification(component, operation);
  }

 private:
  TComponent* target_ = nullptr;
};

// Counts its own destruction into a shared log so that the freeing order can be seen.
class Logged : public TComponent {
 public:
  Logged(TComponent* owner, std::vector<std::string>* log, std::string tag)
      : TComponent(owner), log_(log), tag_(std::move(tag)) {}
  ~Logged() override { log_->push_back(tag_); }

 private:
  std::vector<std::string>* log_;
  std::string tag_;
};

// Deleting b first logs "b"; when owner leaves scope it frees the remaining two from the last
// created back, so "c" comes before "a", giving b, c, a.
TEST(ComponentTest, OwnerKeepsCreationOrderAndFreesLastFirst) {
  std::vector<std::string> log;
  {
    TComponent owner(nullptr);
    auto* a = new Logged(&owner, &log, "a");
    auto* b = new Logged(&owner, &log, "b");
    auto* c = new Logged(&owner, &log, "c");
    ASSERT_EQ(owner.ComponentCount(), 3);
    EXPECT_EQ(owner.Components()[0], a);
    EXPECT_EQ(owner.Components()[1], b);
    EXPECT_EQ(owner.Components()[2], c);
    EXPECT_EQ(b->Owner(), &owner);
    // Freeing an owned component directly must take it out of the owner's list, so c moves from
    // index 2 to index 1 and the owner does not free b a second time.
    delete b;
    ASSERT_EQ(owner.ComponentCount(), 2);
    EXPECT_EQ(owner.Components()[1], c);
  }
  EXPECT_EQ(log, (std::vector<std::string>{"b", "c", "a"}));
}

TEST(ComponentTest, FreedComponentIsForgottenByEveryReferrerAcrossOwners) {
  TComponent form_a(nullptr);
  TComponent form_b(nullptr);
  auto* target = new TComponent(&form_a);
  auto* near_referrer = new Referrer(&form_a);
  auto* far_referrer = new Referrer(&form_b);
  near_referrer->Refer(target);
  far_referrer->Refer(target);

  delete target;

  EXPECT_EQ(near_referrer->Target(), nullptr);
  EXPECT_EQ(far_referrer->Target(), nullptr);
  // A listener under another owner hears of it exactly once.
  EXPECT_EQ(far_referrer->removals, std::vector<TComponent*>{target});
  // near_referrer shares target's owner, so only the first notice it got is checked, not how many
  // it got.
  ASSERT_FALSE(near_referrer->removals.empty());
  EXPECT_EQ(near_referrer->removals.front(), target);
}

TEST(ComponentTest, ListenerFreedFirstIsNotToldLater) {
  TComponent form_a(nullptr);
  TComponent form_b(nullptr);
  auto* target = new TComponent(&form_a);
  auto* listener = new Referrer(&form_b);
  listener->Refer(target);
  // Deleting the listener first must take it off the target's notification list.
  delete listener;
  // Would touch the freed listener if the target had not forgotten it.
  delete target;
  EXPECT_EQ(form_a.ComponentCount(), 0);
  EXPECT_EQ(form_b.ComponentCount(), 0);
}

TEST(ComponentTest, NamesAreIdentifiersAndUniqueAmongSiblings) {
  TComponent owner(nullptr);
  auto* first = new TComponent(&owner);
  auto* second = new TComponent(&owner);
  first->SetName("Timer1");
  // Sibling names clash without regard to case, so "timer1" is refused after "Timer1"; a leading
  // digit or a space is refused too, and a failed SetName leaves the name empty.
  EXPECT_THROW(second->SetName("timer1"), std::invalid_argument);
  EXPECT_THROW(second->SetName("1Timer"), std::invalid_argument);
  EXPECT_THROW(second->SetName("Tim er"), std::invalid_argument);
  EXPECT_EQ(second->Name(), "");
  second->SetName("Timer2");
  // FindComponent also matches without regard to case.
  EXPECT_EQ(owner.FindComponent("TIMER2"), second);
  EXPECT_EQ(owner.FindComponent("Timer3"), nullptr);
  // Name reads back in its stored form, a quoted string.
  EXPECT_EQ(GetPublishedProperty(*first, "Name"), "\"Timer1\"");
}

TEST(ComponentTest, LoadingStateEndsWithLoadedAndDesigningIsOff) {
  TComponent component(nullptr);
  EXPECT_FALSE(component.Loading());
  component.BeginLoading();
  EXPECT_TRUE(component.Loading());
  component.Loaded();
  EXPECT_FALSE(component.Loading());
  EXPECT_FALSE(component.Designing());
}

}  // namespace
