#pragma once
// The words the demo's logs and comments are made of, shared with the
// benchmarks' data generator so both read like the same office.

namespace demo::words {

inline const char* const kProjects[] = {"客户管理系统", "移动办公平台", "数据中心迁移", "年度预算",     "新员工培训",
                                        "华东渠道拓展", "质量体系认证", "官网改版",     "财务共享中心", "仓储物流优化"};
inline const char* const kTasks[] = {
    "整理需求文档并与业务部门确认细节",
    "完成接口设计评审，记录了三处修改意见",
    "修复上周测试发现的问题",
    "编写部署手册初稿",
    "与客户电话沟通项目排期",
    "参加部门例会，汇报本周进度",
    "更新项目风险清单",
    "协助同事排查线上故障",
    "准备下周的演示材料",
    "审核合同条款并提交法务",
    "整理报销单据",
    "跟进供应商的报价",
    "组织新员工入职培训",
    "完成月度数据统计报表",
    "优化查询性能，响应时间缩短一半",
    "梳理历史数据，清理重复记录",
    "与财务核对本月费用",
    "编写单元测试，覆盖主要分支",
};
inline const char* const kPlans[] = {"继续推进既定计划", "完成剩余的测试用例", "与客户确认验收标准", "整理本月工作总结",
                                     "安排下一阶段的任务分工"};
inline const char* const kCommentTitles[] = {"收到",       "辛苦了",           "补充一点",
                                             "问题已记录", "好的，按计划推进", "请注意进度"};
inline const char* const kCommentTexts[] = {
    "内容很清楚，谢谢分享。",
    "接口设计部分我有一些建议，会后找你细聊。",
    "这个问题我这边也遇到过，可以参考上次的处理方法。",
    "请在周五前把文档发给我。",
    "进展不错，继续保持。",
    "客户那边的反馈我已经转给你了。",
};

} // namespace demo::words
