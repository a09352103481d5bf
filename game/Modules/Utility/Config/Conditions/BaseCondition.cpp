/*
 * Supplies two pieces for config conditions: the set of allowed condition names, taken from the
 * binder's classes, and a numeric comparison that answers Success or Reject.
 */
#include "game/Modules/Utility/Config/Conditions/BaseCondition.h"

#include "game/Modules/Utility/Config/Conditions/ConfigConditionSerializationBinder.h"

namespace quorlin {

// Built anew on each call; the set sorts the names and drops duplicates.
std::set<std::string> BaseCondition::GetAllowedConditions() {
    std::set<std::string> names;
    for (const auto& condition : ConfigConditionSerializationBinder::ConditionClasses())
        names.insert(condition->FullName());
    return names;
}

ProcessResult Compare(NumericOperator op, long long current, long long value) {
    // Stays false for a value outside the listed operators, so such a comparison is rejected.
    bool holds = false;
    switch (op) {
        case NumericOperator::Equal: holds = current == value; break;
        case NumericOperator::NotEqual: holds = current != value; break;
        case NumericOperator::Greater: holds = current > value; break;
        case NumericOperator::Less: holds = current < value; break;
        case NumericOperator::GreaterOrEqual: holds = current >= value; break;
        case NumericOperator::LessOrEqual: holds = current <= value; break;
    }
    return holds ? ProcessResult::Success : ProcessResult::Reject;
}

}  // namespace quorlin
