-- The work-log module's own calendar of the submission statistics: the
-- holidays that fall on weekdays (类型 '假日') and the weekend days that are
-- working days (类型 '工作日'). Monday to Friday count as working days
-- unless listed here. An administrator keeps the list; the module creates
-- the table itself where its connection may. The statement is the module's
-- own, word for word.
CREATE TABLE IF NOT EXISTS `rz_jr` (
    `日期` VARCHAR(10) NOT NULL,
    `类型` VARCHAR(10) NOT NULL DEFAULT '假日',
    `说明` VARCHAR(100) NOT NULL DEFAULT '',
    PRIMARY KEY (`日期`)
) ENGINE=InnoDB DEFAULT CHARSET=gbk;
