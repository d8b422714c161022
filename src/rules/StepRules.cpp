/*
 * Settles what one press of a direction does from tile tags alone and changes nothing itself.
 * PushAllowed judges a boulder first; DecideStep then reads a StepView taken after that push.
 * Both, like DashMayLand, use AgainstTheLog, so the rule for a log's axis stands in one place.
 */
#include "rules/StepRules.h"

namespace nw::rules {

bool IsFallenLog(Tag tag) {
    return tag == Tag::LogX || tag == Tag::LogY;
}

// Any tag but LogX and LogY gives false, so plain ground can be passed unchecked.
bool AgainstTheLog(Tag own, BoardStep step) {
    return (own == Tag::LogX && !step.alongX()) || (own == Tag::LogY && step.alongX());
}

bool TakesABoulder(Tag tag) {
    return tag == Tag::Grass || tag == Tag::Rock || tag == Tag::Target || tag == Tag::Start ||
           tag == Tag::Water;
}

bool PushAllowed(int seeds, std::optional<Tag> beyond, bool inside, Tag own, BoardStep step) {
    if (seeds < 1 || !beyond || !TakesABoulder(*beyond)) {
        return false;
    }
    return !(inside && AgainstTheLog(own, step));
}

bool DashMayLand(std::optional<Tag> landing, BoardStep step) {
    if (!landing) {
        return false;
    }
    const Tag tag = *landing;
    return tag != Tag::Block && tag != Tag::Water && tag != Tag::Log && !AgainstTheLog(tag, step);
}

StepMove DecideStep(const StepView& view) {
    if (!view.target) {
        return StepMove::Stay;
    }
    StepMove move = StepMove::Hop;
    switch (*view.target) {
        case Tag::Block:
            return StepMove::Stay;
        case Tag::Water:
            // Without a seed, or with nowhere to land, the bird hops into the water.
            if (view.seeds >= 1 && DashMayLand(view.dashLanding, view.step)) {
                move = StepMove::Dash;
            }
            break;
        case Tag::Log:
            // From inside a fallen log only a blow along it reaches the standing one.
            if (view.inside && AgainstTheLog(view.own, view.step)) {
                return StepMove::Stay;
            }
            // A bird marked inside whose own tile is not tagged as a fallen log cannot strike
            // either.
            if (view.inside && !IsFallenLog(view.own)) {
                return StepMove::Stay;
            }
            return StepMove::HitLog;
        case Tag::LogX:
        case Tag::LogY:
            if (AgainstTheLog(*view.target, view.step)) {
                return StepMove::Stay;
            }
            break;
        default:
            break;
    }
    // A hop or dash chosen above still becomes Stay if the bird's own tile lies across the step,
    // whatever `inside` says.
    return AgainstTheLog(view.own, view.step) ? StepMove::Stay : move;
}

}  // namespace nw::rules
