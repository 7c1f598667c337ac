-- Indexes the browsing statements need. Applied on every start, so a
-- database made before them gets them too; each is added only when missing.

-- A publisher's logs of a day, month or year (the date view, its count and
-- its pages): the LIKE on the time is checked in the index, and the latest
-- log of each publisher (the portal feed) is read from it.
ALTER TABLE `rz` ADD INDEX IF NOT EXISTS `rz_publisher_time` (`发布者`, `发布时间`);
-- The dates of the date tree: its days are read from the index of a day
-- column that the server keeps itself (hidden from "select *"), one step
-- per day however many logs there are.
ALTER TABLE `rz` ADD INDEX IF NOT EXISTS `rz_time` (`发布时间`);
ALTER TABLE `rz` ADD COLUMN IF NOT EXISTS `发布日期` VARCHAR(10) AS (LEFT(`发布时间`, 10)) VIRTUAL INVISIBLE;
ALTER TABLE `rz` ADD INDEX IF NOT EXISTS `rz_day` (`发布日期`);
-- The same for the signed-in user's own days.
ALTER TABLE `rz` ADD INDEX IF NOT EXISTS `rz_publisher_day` (`发布者`, `发布日期`);
-- A category's logs in the display scheme's order (newest first): read
-- from the index a page at a time instead of sorting all of them.
ALTER TABLE `rz` ADD INDEX IF NOT EXISTS `rz_type_time` (`日志类型`, `发布时间`);
-- The person list of the department view.
ALTER TABLE `personnel_file` ADD INDEX IF NOT EXISTS `person_department` (`所属部门`);
-- One level of a category tree, and the count of each item's children.
ALTER TABLE `personmanage_sort` ADD INDEX IF NOT EXISTS `sort_item_parent` (`分类项`, `上级编号`);
-- The fuzzy search on titles (LIKE '%...%') cannot seek; it reads this index
-- whole instead of the table with its documents.
ALTER TABLE `rz` ADD INDEX IF NOT EXISTS `rz_title` (`日志标题`);
-- The comment filter: a user's log numbers straight from the index, each
-- then looked up in the comments' own index on `日志编号`.
ALTER TABLE `rz` ADD INDEX IF NOT EXISTS `rz_publisher_number` (`发布者`, `日志编号`);
-- Its pages in the comment list's order: each log's comments with their
-- times, so the page's ids are sorted from the index alone and only the
-- page's rows are read.
ALTER TABLE `re_rz` ADD INDEX IF NOT EXISTS `re_rz_log_time` (`日志编号`, `评论时间`);
